#pragma once
// Building blocks the catalogue and main windows share: skinned panels, buttons whose click
// handlers show an escaping error once, clickable labels, the help icon, and the editor borders
// that tell browse mode from edit mode.

#include "core/HelpTopics.h"
#include "core/Selection.h"
#include "core/SkinColor.h"

#include <QHash>
#include <QLabel>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace fb {
class DataSet;
}

namespace parts {

// A panel that shows the skin colour given to it (the palette's when the colour is "default").
QFrame *panel(QWidget *parent, const QString &objectName);
void setPanelColor(QWidget *panel, SkinColor color);
void setTextColor(QWidget *widget, SkinColor color);

// The value of field in a row of a list; null when the row does not exist.
QVariant keyAt(fb::DataSet &list, int row, const QString &field);

// A skinned strip across a window (heading or bottom row); returns the row the caller fills.
QHBoxLayout *strip(QWidget *window, const QString &objectName, QFrame *&panel);
// The bottom strip "pnlBottom" with only "Fenster schliessen" (btnEnd) at its right end; returns the button.
QPushButton *closeStrip(QWidget *window, QFrame *&panel);

// The grid of labels and editors that fills a page of a maintenance window.
QGridLayout *pageGrid(QWidget *page);

// The bold heading font of the windows' title strips.
QFont titleFont();
// The middle of a framed window: content between the narrow skinned strips pnlLeft and pnlRight.
QHBoxLayout *framedMiddle(QWidget *window, QWidget *content, QFrame *&left, QFrame *&right);

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent);
// Buttons of work that comes with a later part of the program: disabled, in a row on the left.
QHBoxLayout *laterButtonRow(std::initializer_list<QPushButton *> buttons);
// Buttons in a row on the right, in the order given.
QHBoxLayout *rightButtonRow(std::initializer_list<QPushButton *> buttons);
// Runs handler on a click; an error it raises is shown once and the window stays as it was.
void onClick(QAbstractButton *button, std::function<void()> handler);

// The help icon of a group or window: carries its topic as help keyword and opens it on a click.
QToolButton *helpIcon(QWidget *parent, HelpTopic topic, const QString &hint = QStringLiteral("Hilfe anzeigen"));
// The topic a help icon carries; empty for any other widget.
QString helpTopicOf(const QWidget *icon);
// Where help icons open their topics: the main window's help handler, set while it exists
// (an empty function when it goes). Without one a click does nothing.
void setHelpHandler(std::function<void(const QString &topic)> handler);
void showHelp(const QString &topic);

// The border of the editors: the skin's enabled-state colour in edit mode, disabled-state in browse mode.
void setEditorBorders(const QList<QWidget *> &editors, SkinColor color);

// A database value error names its column ("HAERTE: ..."); the user knows the field by its label.
QString withFieldLabel(const QString &message, const QHash<QString, QString> &labels);

class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// Gives a maintenance window's shared dataset a new selection and shows the window in front.
// A window with a pending edit keeps its rows, so the edit is not thrown away.
void showWithSelection(QWidget *window, fb::DataSet &dataSet, const Selection &selection, bool editing);
// Shows a window (not modal) in front of the others; nothing when it does not exist.
void showInFront(QWidget *window);

} // namespace parts
