// stufarium-cli thumbnail IN.jpg OUT.jpg: writes the thumbnail a picture gets when it is stored.

#include "app/cli/CliCommand.h"
#include "platform/image/Thumbnail.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

int runThumbnail(const QStringList &args)
{
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "Aufruf: stufarium-cli thumbnail EINGABE.jpg AUSGABE.jpg\n";
        return 2;
    }
    QFile in(args[0]);
    if (!in.open(QIODevice::ReadOnly)) {
        err << "Die Datei " << args[0] << " kann nicht gelesen werden: " << in.errorString() << '\n';
        return 1;
    }
    const QByteArray thumbnail = image::makeThumbnail(in.readAll());
    // Written to a temporary file first, so a failure never leaves half a thumbnail behind.
    QSaveFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(thumbnail) != thumbnail.size() || !out.commit()) {
        err << "Die Datei " << args[1] << " kann nicht geschrieben werden: " << out.errorString() << '\n';
        return 1;
    }
    return 0;
}

const CliCommand thumbnail{"thumbnail", "IN.jpg OUT.jpg", "Vorschaubild (150 Pixel, JPEG) erzeugen", runThumbnail};

} // namespace
