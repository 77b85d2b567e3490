#include "core/PictureLinks.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

void requireIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!identifier.match(name).hasMatch())
        throw std::invalid_argument("PictureLinks: not an identifier");
}

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

PictureLinks::PictureLinks(fb::Connection &db, QString table, QString ownerColumn)
    : db_(db), table_(std::move(table)), ownerColumn_(std::move(ownerColumn))
{
    requireIdentifier(table_);
    requireIdentifier(ownerColumn_);
}

int PictureLinks::add(const QVariant &owner, const QVariant &picture, const QString &description)
{
    fb::Statement highest(db_, QStringLiteral("SELECT max(id) FROM %1").arg(table_));
    highest.execute();
    const QVariant max = highest.fetch() ? highest.value(0) : QVariant();
    const int id = max.isNull() ? 0 : max.toInt() + 1;
    fb::Statement insert(db_, QStringLiteral("Insert Into %1 (id, PIc_key, %2, Descr) VALUES (:id, :PIc_key, :Owner, :Descr)")
                                  .arg(table_, ownerColumn_));
    insert.setParam(QStringLiteral("id"), id);
    insert.setParam(QStringLiteral("PIc_key"), picture);
    insert.setParam(QStringLiteral("Owner"), owner);
    insert.setParam(QStringLiteral("Descr"), textOrNull(description));
    insert.execute();
    db_.commitRetaining();
    return id;
}

void PictureLinks::remove(const QVariant &linkId)
{
    fb::Statement remove(db_, QStringLiteral("DELETE FROM %1 WHERE ID = :ID").arg(table_));
    remove.setParam(QStringLiteral("ID"), linkId);
    remove.execute();
    db_.commitRetaining();
}

void PictureLinks::describe(const QVariant &linkId, const QString &description)
{
    fb::Statement update(db_, QStringLiteral("Update %1 SET Descr = :Descr WHERE ID = :ID").arg(table_));
    update.setParam(QStringLiteral("Descr"), textOrNull(description));
    update.setParam(QStringLiteral("ID"), linkId);
    update.execute();
    db_.commitRetaining();
}
