#include "platform/fb/Connection.h"

#include "platform/fb/Cp1252.h"
#include "platform/fb/Errors.h"
#include "platform/fb/FbApi.h"
#include "platform/fb/Statement.h"

#include <QFile>
#include <algorithm>
#include <ibase.h>

using namespace Firebird;

namespace fb {

namespace {
constexpr unsigned kDialect = 3;

// Builds the parameter block of an attach or create.
class Dpb {
public:
    Dpb(detail::Status &status, const ConnectParams &params) : status_(status)
    {
        builder_ = detail::master()->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
        builder_->insertString(&status, isc_dpb_user_name, cp1252::encode(params.user).constData());
        builder_->insertString(&status, isc_dpb_password, cp1252::encode(params.password).constData());
        if (!params.role.isEmpty())
            builder_->insertString(&status, isc_dpb_sql_role_name, cp1252::encode(params.role).constData());
        builder_->insertInt(&status, isc_dpb_sql_dialect, kDialect);
    }
    ~Dpb() { builder_->dispose(); }
    void addInt(unsigned char tag, int value) { builder_->insertInt(&status_, tag, value); }
    unsigned length() { return builder_->getBufferLength(&status_); }
    const unsigned char *buffer() { return builder_->getBuffer(&status_); }

private:
    detail::Status &status_;
    IXpbBuilder *builder_;
};

QByteArray databaseName(const ConnectParams &params)
{
    if (params.database.trimmed().isEmpty())
        throw Error(QStringLiteral("Es ist keine Datenbank angegeben (DataBasePath ist leer)."));
    return QFile::encodeName(params.database);
}
}

Connection::Connection() = default;

Connection::~Connection()
{
    try {
        close();
    } catch (const Error &) {
        // Nothing sensible is left to do with a failing detach at destruction.
    }
}

void Connection::open(const ConnectParams &params)
{
    close();
    const QByteArray name = databaseName(params);
    detail::call([&] {
        detail::Status status;
        Dpb dpb(status, params);
        IProvider *provider = detail::master()->getDispatcher();
        try {
            attachment_ = provider->attachDatabase(&status, name.constData(), dpb.length(), dpb.buffer());
        } catch (...) {
            provider->release();
            throw;
        }
        provider->release();
    });
    params_ = params;
    try {
        startTransaction();
    } catch (...) {
        close();
        throw;
    }
}

void Connection::startTransaction()
{
    detail::call([&] {
        detail::Status status;
        IXpbBuilder *tpb = detail::master()->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
        try {
            tpb->insertTag(&status, isc_tpb_write);
            tpb->insertTag(&status, isc_tpb_read_committed);
            tpb->insertTag(&status, isc_tpb_rec_version);
            tpb->insertTag(&status, isc_tpb_wait);
            tpb->insertInt(&status, isc_tpb_lock_timeout, std::max(1, params_.lockTimeoutSeconds));
            transaction_ = attachment_->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
        } catch (...) {
            tpb->dispose();
            throw;
        }
        tpb->dispose();
    });
}

void Connection::reconnect()
{
    const ConnectParams params = params_;
    close();
    open(params);
}

void Connection::close()
{
    for (Statement *s : statements_)
        s->unprepare();
    if (transaction_) {
        ITransaction *t = transaction_;
        transaction_ = nullptr;
        try {
            detail::Status status;
            t->rollback(&status);
        } catch (const FbException &) {
            t->release();
        }
    }
    if (attachment_) {
        IAttachment *a = attachment_;
        attachment_ = nullptr;
        detail::call([&] {
            detail::Status status;
            try {
                a->detach(&status);
            } catch (...) {
                a->release();
                throw;
            }
        });
    }
}

void Connection::dropDatabase()
{
    IAttachment *a = attachment();
    ITransaction *t = transaction();
    for (Statement *s : statements_)
        s->unprepare();
    transaction_ = nullptr;
    detail::call([&] {
        detail::Status status;
        t->commit(&status);
        a->dropDatabase(&status);
    });
    attachment_ = nullptr;
}

bool Connection::isOpen() const
{
    return attachment_ != nullptr;
}

IAttachment *Connection::attachment() const
{
    if (!attachment_)
        throw Error(QStringLiteral("Keine Verbindung zur Datenbank."));
    return attachment_;
}

ITransaction *Connection::transaction() const
{
    if (!transaction_)
        throw Error(QStringLiteral("Keine Verbindung zur Datenbank."));
    return transaction_;
}

void Connection::commitRetaining()
{
    ITransaction *t = transaction();
    detail::call([&] {
        detail::Status status;
        t->commitRetaining(&status);
    });
}

void Connection::commitAndRestart()
{
    ITransaction *t = transaction();
    for (Statement *s : statements_)
        s->close();
    detail::call([&] {
        detail::Status status;
        t->commit(&status);
    });
    transaction_ = nullptr;
    startTransaction();
}

void Connection::executeImmediate(const QString &sql)
{
    const QByteArray text = cp1252::encode(sql);
    IAttachment *a = attachment();
    ITransaction *t = transaction();
    detail::call([&] {
        detail::Status status;
        a->execute(&status, t, 0, text.constData(), kDialect, nullptr, nullptr, nullptr, nullptr);
    });
}

QStringList Connection::tableNames()
{
    Statement q(*this,
                QStringLiteral("select trim(rdb$relation_name) from rdb$relations "
                               "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null "
                               "order by rdb$relation_name"));
    q.execute();
    QStringList names;
    while (q.fetch())
        names.append(q.value(0).toString());
    return names;
}

bool Connection::tableExists(const QString &table)
{
    Statement q(*this, QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = :name"));
    q.setParam(QStringLiteral("name"), table.toUpper());
    q.execute();
    return q.fetch() && q.value(0).toInt() > 0;
}

std::vector<TableColumn> Connection::tableColumns(const QString &table)
{
    Statement q(*this,
                QStringLiteral("select trim(rf.rdb$field_name), trim(rf.rdb$field_source), f.rdb$field_type, "
                               "f.rdb$field_sub_type, coalesce(f.rdb$character_length, f.rdb$field_length), "
                               "f.rdb$field_scale, f.rdb$field_precision, "
                               "coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0) "
                               "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                               "where rf.rdb$relation_name = :name order by rf.rdb$field_position"));
    q.setParam(QStringLiteral("name"), table.toUpper());
    q.execute();
    std::vector<TableColumn> columns;
    while (q.fetch()) {
        TableColumn c;
        c.name = q.value(0).toString();
        c.domain = q.value(1).toString();
        c.sqlType = q.value(2).toInt();
        c.subType = q.value(3).toInt();
        c.length = q.value(4).toInt();
        c.scale = q.value(5).toInt();
        c.precision = q.value(6).toInt();
        c.notNull = q.value(7).toInt() != 0;
        columns.push_back(c);
    }
    return columns;
}

void Connection::createDatabase(const ConnectParams &params, int pageSize)
{
    const QByteArray name = databaseName(params);
    detail::call([&] {
        detail::Status status;
        Dpb dpb(status, params);
        dpb.addInt(isc_dpb_page_size, pageSize);
        IProvider *provider = detail::master()->getDispatcher();
        IAttachment *a = nullptr;
        try {
            a = provider->createDatabase(&status, name.constData(), dpb.length(), dpb.buffer());
            a->detach(&status);
        } catch (...) {
            if (a)
                a->release();
            provider->release();
            throw;
        }
        provider->release();
    });
}

} // namespace fb
