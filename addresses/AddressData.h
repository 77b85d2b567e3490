#pragma once
// What the address book does to the database: the selections of its list and the searches that
// narrow it (one rule for the window and the command line), the group memberships of the current
// address, the marks of the current user, and deleting or reactivating an address.

#include "core/RecordRules.h"
#include "core/Selection.h"
#include "platform/fb/DataSet.h"

#include <optional>
#include <stdexcept>

namespace fb {
class Connection;
}

// The columns the address book searches in, in the order of its "suchen nach:" choices.
enum class AddressField { Adressnummer, Nachname, Vorname, Ort };

struct AddressSearch {
    AddressField field;
    QString text;
};

// A search text that cannot be searched for, with what the user is told.
class AddressSearchRefused : public std::runtime_error {
public:
    explicit AddressSearchRefused(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

class AddressData {
public:
    explicit AddressData(fb::Connection &db);

    // The groups of an address, newest first, each with its group's name (a null key: none).
    void openGroups(const QVariant &addressKey);
    // Makes the address a member of the group; false (nothing stored) when it is one already.
    bool assignGroup(const QVariant &addressKey, const QVariant &groupId, const QString &userName);
    // Ends one membership; the group stays.
    void removeMembership(const QVariant &linkId);
    // The marks of one user.
    void openMarks(const QString &userName);
    // Every group by name, for choosing one.
    void openGroupChoices();

    static RecordRules rules();
    static Selection all();
    static Selection withKey(qint64 addressKey);

    static const QList<AddressField> &fields();
    static QString caption(AddressField field);
    static QString column(AddressField field);
    static std::optional<AddressField> fieldNamed(const QString &caption);

    // The condition of a search on the columns of an address aliased A, its value bound: "*" stands
    // for any characters and "?" for one, every other character (also "%" and "_") for itself,
    // case ignored; without a wildcard the whole value must match. Raises AddressSearchRefused.
    static Selection condition(const AddressSearch &search);
    // The address book's list: what the opener selected, narrowed by a search, by Nachname
    // descending, then Vorname.
    static Selection listed(const Selection &opened, const std::optional<AddressSearch> &search);
    // The addresses a search finds (every address without one), only those userName marked when
    // given, by Nachname, then Vorname: ADRESSNUMMER, NACHNAME, VORNAME, ORT.
    static Selection found(const std::optional<AddressSearch> &search, const std::optional<QString> &markedBy);

    // Deletes the current address with its memberships and every user's marks of it; collection
    // items that came from it keep no origin (-1). One commit.
    void deleteCurrent(fb::DataSet &addresses);
    // Puts the current, inactive address back into use and reads the list again on that row.
    static void reactivate(fb::DataSet &addresses);
    static bool isActive(fb::DataSet &addresses);

    fb::DataSet tAdresstypLink;
    fb::DataSet qryMark;
    fb::DataSet qryGroups;

private:
    void run(const QString &sql, const QList<std::pair<QString, QVariant>> &params);
};

// The list of the address picker.
class AddressPickList {
public:
    explicit AddressPickList(fb::Connection &db);

    fb::DataSet qryAdressen;
};

// The address groups: the list of the groups window, and deleting a group with its memberships.
class AddressGroupData {
public:
    explicit AddressGroupData(fb::Connection &db);

    static RecordRules rules();
    static void deleteCurrent(fb::DataSet &groups);

    fb::DataSet tAdresstypus;
};
