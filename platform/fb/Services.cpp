#include "platform/fb/Services.h"

#include "platform/fb/Cp1252.h"
#include "platform/fb/Errors.h"
#include "platform/fb/FbApi.h"

#include <QFile>
#include <QRegularExpression>
#include <ibase.h>

using namespace Firebird;

namespace fb {

namespace {
// An owned parameter block of the client's builder.
class Block {
public:
    Block(detail::Status &status, unsigned kind) : status_(status)
    {
        builder_ = detail::master()->getUtilInterface()->getXpbBuilder(&status, kind, nullptr, 0);
    }
    ~Block() { builder_->dispose(); }
    Block(const Block &) = delete;
    Block &operator=(const Block &) = delete;
    IXpbBuilder *operator->() { return builder_; }
    QByteArray bytes()
    {
        return QByteArray(reinterpret_cast<const char *>(builder_->getBuffer(&status_)),
                          static_cast<qsizetype>(builder_->getBufferLength(&status_)));
    }

private:
    detail::Status &status_;
    IXpbBuilder *builder_;
};

QByteArray pathBytes(const QString &path)
{
    return QFile::encodeName(path);
}

// The service reports the length of each line in two bytes, low byte first.
int lengthAt(const unsigned char *p)
{
    return p[0] | (p[1] << 8);
}
}

ServerPath splitServerPath(const QString &database)
{
    // "inet://host[:port]/path" and "host[/port]:path"; a single letter before the colon is a
    // drive, not a host.
    static const QRegularExpression url(QStringLiteral("^inet[46]?://([^/:]+)(?::(\\d+))?/(.*)$"));
    const QRegularExpressionMatch m = url.match(database);
    if (m.hasMatch()) {
        const QString port = m.captured(2);
        return {port.isEmpty() ? m.captured(1) : m.captured(1) + QLatin1Char('/') + port, m.captured(3)};
    }
    const qsizetype colon = database.indexOf(QLatin1Char(':'));
    if (colon <= 1 || database.left(colon).contains(QLatin1Char('\\')) || database.startsWith(QLatin1Char('/')))
        return {QString(), database};
    return {database.left(colon), database.mid(colon + 1)};
}

Services::Services(ConnectParams params) : params_(std::move(params)) {}

QByteArray Services::serviceManager() const
{
    const QString server = splitServerPath(params_.database).server;
    return (server.isEmpty() ? QStringLiteral("service_mgr") : server + QStringLiteral(":service_mgr")).toUtf8();
}

void Services::backup(const QString &backupFile, const ServiceOutput &output)
{
    QByteArray start;
    detail::call([&] {
        detail::Status status;
        Block spb(status, IXpbBuilder::SPB_START);
        spb->insertTag(&status, isc_action_svc_backup);
        spb->insertString(&status, isc_spb_dbname, pathBytes(splitServerPath(params_.database).path).constData());
        spb->insertString(&status, isc_spb_bkp_file, pathBytes(backupFile).constData());
        spb->insertTag(&status, isc_spb_verbose);
        start = spb.bytes();
    });
    run(start, output);
}

void Services::restore(const QString &backupFile, const QString &database, const ServiceOutput &output)
{
    QByteArray start;
    detail::call([&] {
        detail::Status status;
        Block spb(status, IXpbBuilder::SPB_START);
        spb->insertTag(&status, isc_action_svc_restore);
        spb->insertString(&status, isc_spb_bkp_file, pathBytes(backupFile).constData());
        spb->insertString(&status, isc_spb_dbname, pathBytes(database).constData());
        spb->insertInt(&status, isc_spb_options, isc_spb_res_create);
        spb->insertTag(&status, isc_spb_verbose);
        start = spb.bytes();
    });
    run(start, output);
}

QStringList Services::validate(const QString &database, const ServiceOutput &output)
{
    QByteArray start;
    detail::call([&] {
        detail::Status status;
        Block spb(status, IXpbBuilder::SPB_START);
        spb->insertTag(&status, isc_action_svc_validate);
        spb->insertString(&status, isc_spb_dbname, pathBytes(database).constData());
        start = spb.bytes();
    });
    // The validation names each relation and index it checks and counts what it finds wrong.
    static const QRegularExpression fault(QStringLiteral("\\bERRORS? found|\\bError\\b|\\bcorrupt"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList faults;
    run(start, [&](const QString &line) {
        if (fault.match(line).hasMatch())
            faults.append(line.trimmed());
        if (output)
            output(line);
    });
    return faults;
}

void Services::run(const QByteArray &startBlock, const ServiceOutput &output)
{
    const QByteArray manager = serviceManager();
    detail::call([&] {
        detail::Status status;
        Block attach(status, IXpbBuilder::SPB_ATTACH);
        attach->insertString(&status, isc_spb_user_name, cp1252::encode(params_.user).constData());
        attach->insertString(&status, isc_spb_password, cp1252::encode(params_.password).constData());
        const QByteArray attachBytes = attach.bytes();
        IProvider *provider = detail::master()->getDispatcher();
        IService *service = nullptr;
        try {
            service = provider->attachServiceManager(&status, manager.constData(), static_cast<unsigned>(attachBytes.size()),
                                                     reinterpret_cast<const unsigned char *>(attachBytes.constData()));
            service->start(&status, static_cast<unsigned>(startBlock.size()),
                           reinterpret_cast<const unsigned char *>(startBlock.constData()));
            const unsigned char wanted[] = {isc_info_svc_line};
            unsigned char buffer[16 * 1024];
            for (;;) {
                service->query(&status, 0, nullptr, sizeof wanted, wanted, sizeof buffer, buffer);
                if (buffer[0] != isc_info_svc_line)
                    break;
                const int length = lengthAt(buffer + 1);
                if (length == 0)
                    break;  // the service has finished
                const QString line = cp1252::decode(reinterpret_cast<const char *>(buffer + 3), length);
                if (output)
                    output(line);
            }
            service->detach(&status);
        } catch (...) {
            if (service)
                service->release();
            provider->release();
            throw;
        }
        provider->release();
    });
}

} // namespace fb
