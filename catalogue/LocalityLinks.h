#pragma once
// The three web links of the current locality (LINKn with its caption LINKnCAPTION, n = 1..3):
// edited through the hyperlink dialog into the pending row, opened through the desktop.

#include <QString>
#include <optional>
#include <vector>

namespace fb {
class Connection;
class DataSet;
}

// The dialog that edits one link; the localities window finds it in the window list.
class HyperlinkEditor {
public:
    virtual ~HyperlinkEditor() = default;
    // Shows caption and link modally; true when confirmed with "OK", the texts changed in place.
    virtual bool EditLink(QString &caption, QString &link) = 0;
};

class LocalityLinks {
public:
    explicit LocalityLinks(fb::DataSet &localities) : localities_(localities) {}

    static QString linkColumn(int n) { return QStringLiteral("LINK%1").arg(n); }
    static QString captionColumn(int n) { return QStringLiteral("LINK%1CAPTION").arg(n); }

    // Edits link n in the dialog; a confirmed dialog puts the locality into editing (even when
    // nothing changed) and the texts into the pending row, stored by the window's "Speichern".
    void edit(int n);
    struct Link {
        qint64 localityKey;
        int n;
        QString caption;
        QString link;
    };
    // The non-empty links of every locality (or of one), by locality key and number.
    static std::vector<Link> stored(fb::Connection &db, std::optional<qint64> localityKey);

    // Opens link n as it stands in the row, a pending change included; nothing when it is empty.
    void open(int n);

private:
    bool hasRow() const;

    fb::DataSet &localities_;
};
