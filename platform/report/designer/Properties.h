#pragma once
// What the property editor offers for a page, a band or an object: German labels, the kind of
// editor, and how each value is read from and written to the layout.

#include "platform/report/ReportModel.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <vector>

namespace report::designer {

enum class PropertyType {
    Text,          // one line, taken when editing finishes
    MultilineText, // taken as it is typed
    Number,        // millimetres, points
    Integer,
    Bool,
    Choice,        // index into `choices`
    TextChoice,    // a text, one of `choices` or typed
    Color,
    FontFamily,
    DataSet,       // a binding name of the data sources
    DataField,     // a field of the data set named by the property "dataSet"
    PageName,      // a page of the layout
    Picture,       // picture bytes loaded from a file
    RichText,      // RTF, edited in a rich-text editor
};

// What a property works on: the page always, the band and object when selected; or a dialog page
// and, when selected, one of its controls.
struct PropertyTarget {
    Report *report = nullptr;
    ReportPage *page = nullptr;
    Band *band = nullptr;
    ReportObject *object = nullptr;
    DialogPage *dialog = nullptr;
    DialogControl *control = nullptr;
};

// A value the layout cannot take (a name already given); the message is German.
class PropertyError : public std::runtime_error {
public:
    explicit PropertyError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

struct Property {
    QString key;   // stable, names the editor widget "prop_<key>"
    QString label; // German
    PropertyType type = PropertyType::Text;
    QStringList choices;
    double minimum = -10000, maximum = 10000;
    std::function<QVariant(const PropertyTarget &)> get;
    std::function<void(const PropertyTarget &, const QVariant &)> set;
};

// The properties of the control, dialog page, object, band, or else of the page and report.
std::vector<Property> propertiesFor(const PropertyTarget &target);
// For several selected objects: the properties all of them have (by key and kind of editor), in
// the order of the first; the name is left out, as it belongs to one object only. Read and write
// each object through its own list (the same key may reach different fields in different kinds).
std::vector<Property> commonProperties(const std::vector<PropertyTarget> &targets);

// The bar code kinds offered in the editor (others may be typed).
QStringList barcodeKinds();

} // namespace report::designer
