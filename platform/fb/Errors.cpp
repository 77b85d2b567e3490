/*
 * Builds the data-access layer's error objects. A DatabaseError made from database status codes
 * gets its Kind from kindOf, and its what() text from composed, which puts the kind's German
 * explanation before the database's own message. Errors that this layer finds itself pass their
 * kind and explanation in directly. Kind Other has no explanation, so its message is the database
 * text alone.
 */
#include "platform/fb/Errors.h"

#include <algorithm>
#include <ibase.h>

namespace fb {

namespace {
// True when any wanted code appears anywhere in the reported codes; the order of codes in the
// status vector does not matter.
bool anyOf(const std::vector<long> &codes, std::initializer_list<long> wanted)
{
    return std::any_of(wanted.begin(), wanted.end(),
                       [&](long w) { return std::find(codes.begin(), codes.end(), w) != codes.end(); });
}

QString explanation(DatabaseError::Kind kind)
{
    using Kind = DatabaseError::Kind;
    switch (kind) {
    case Kind::WrongLogin:
        return QStringLiteral("Die Anmeldung an der Datenbank wurde abgelehnt: Benutzername oder Passwort ist falsch.");
    case Kind::ServerUnreachable:
        return QStringLiteral("Der Datenbankserver ist nicht erreichbar. Bitte prüfen Sie den Servernamen in der "
                              "Einstellungsdatei, ob der Server läuft und ob die Netzwerkverbindung besteht.");
    case Kind::DatabaseUnavailable:
        return QStringLiteral("Die Datenbank wurde nicht gefunden oder kann nicht gelesen werden. Bitte prüfen Sie den "
                              "Pfad der Datenbank und ob der Datenbankserver die Datei lesen und schreiben darf.");
    case Kind::ConnectionLost:
        return QStringLiteral("Die Verbindung zur Datenbank ist unterbrochen. Was noch nicht gespeichert war, ist nicht "
                              "gespeichert. Bitte beenden Sie das Programm und starten Sie es neu.");
    case Kind::LockConflict:
        return QStringLiteral("Der Datensatz wird gerade an einem anderen Arbeitsplatz bearbeitet und ist gesperrt. "
                              "Ihre Änderungen sind noch nicht gespeichert; bitte versuchen Sie es in einigen Sekunden "
                              "erneut.");
    case Kind::RowChanged:
        return QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert.");
    case Kind::RowDeleted:
        return QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz gelöscht.");
    case Kind::Other:
        break;
    }
    return {};
}

// When either part is empty the other stands alone, without the separating heading.
QString composed(const QString &explanation, const QString &databaseText)
{
    if (explanation.isEmpty())
        return databaseText;
    if (databaseText.isEmpty())
        return explanation;
    return explanation + QStringLiteral("\n\nMeldung der Datenbank:\n") + databaseText;
}
}

Error::Error(const QString &message) : std::runtime_error(message.toStdString()) {}

// kindOf runs twice, for the message and for kind_. Both calls read gdsCodes before it is moved
// into gdsCodes_, which relies on gdsCodes_ being declared after kind_.
DatabaseError::DatabaseError(const QString &databaseText, std::vector<long> gdsCodes, int sqlCode)
    : Error(composed(explanation(kindOf(gdsCodes)), databaseText)),
      kind_(kindOf(gdsCodes)),
      databaseText_(databaseText),
      gdsCodes_(std::move(gdsCodes)),
      sqlCode_(sqlCode)
{
}

// gdsCodes_ stays empty and sqlCode_ stays 0, so hasCode is false for every code.
DatabaseError::DatabaseError(Kind kind, const QString &explanation, const QString &databaseText)
    : Error(composed(explanation, databaseText)), kind_(kind), databaseText_(databaseText)
{
}

bool DatabaseError::hasCode(long gdsCode) const
{
    return std::find(gdsCodes_.begin(), gdsCodes_.end(), gdsCode) != gdsCodes_.end();
}

DatabaseError::Kind DatabaseError::kindOf(const std::vector<long> &codes)
{
    // The checks run in order and the first match wins. For example, a status holding both a login
    // code and a lock code yields WrongLogin.
    if (anyOf(codes, {isc_login}))
        return Kind::WrongLogin;
    // A connection that broke while in use reports the read or write that failed; one that
    // could not be made reports only the failed network request.
    if (anyOf(codes, {isc_net_read_err, isc_net_write_err, isc_lost_db_connection, isc_att_shutdown, isc_shutdown}))
        return Kind::ConnectionLost;
    if (anyOf(codes, {isc_network_error, isc_net_connect_err, isc_net_lookup_err}))
        return Kind::ServerUnreachable;
    if (anyOf(codes, {isc_io_open_err, isc_io_read_err, isc_io_access_err, isc_bad_db_format}))
        return Kind::DatabaseUnavailable;
    // An update conflict counts as a lock conflict. kindOf never yields RowChanged or RowDeleted;
    // those kinds come only through the constructor that takes a kind.
    if (anyOf(codes, {isc_lock_conflict, isc_lock_timeout, isc_deadlock, isc_update_conflict}))
        return Kind::LockConflict;
    return Kind::Other;
}

} // namespace fb
