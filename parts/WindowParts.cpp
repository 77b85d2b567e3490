/*
 * Provides helpers shared by the windows. They build panels, strips, buttons and layouts with
 * given object names; apply skin colours through palettes and style sheets; and wrap click
 * handlers in ui::guarded. The help icon stores its topic as a dynamic property and passes it at
 * click time to one process-wide handler set by setHelpHandler. Also here are relabelling of field
 * messages and showing a window in front.
 */
#include "parts/WindowParts.h"

#include "platform/fb/DataSet.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/WaitCursor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace parts {

QFrame *panel(QWidget *parent, const QString &objectName)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(objectName);
    frame->setAutoFillBackground(true);
    return frame;
}

void setPanelColor(QWidget *panel, SkinColor color)
{
    const QColor c = toQColor(color);
    QPalette palette = panel->palette();
    // An invalid skin colour falls back to the application palette's colour for this widget, so
    // clearing a skin restores the default.
    palette.setColor(QPalette::Window, c.isValid() ? c : QApplication::palette(panel).color(QPalette::Window));
    panel->setPalette(palette);
    // Without auto fill the palette's Window colour would not be painted.
    panel->setAutoFillBackground(true);
}

void setTextColor(QWidget *widget, SkinColor color)
{
    const QColor c = toQColor(color);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText,
                     c.isValid() ? c : QApplication::palette(widget).color(QPalette::WindowText));
    widget->setPalette(palette);
}

QVariant keyAt(fb::DataSet &list, int row, const QString &field)
{
    const int column = list.fieldIndex(field);
    // Gives a null QVariant for a negative or too large row, or for a field the list does not
    // have.
    return row >= 0 && column >= 0 && row < list.rowCount() ? list.value(row, column) : QVariant();
}

QHBoxLayout *strip(QWidget *window, const QString &objectName, QFrame *&panel)
{
    // The panel is handed back through the reference so the caller can keep it for skinning, while
    // the row is returned for filling.
    panel = parts::panel(window, objectName);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(10, 6, 10, 6);
    return row;
}

QPushButton *closeStrip(QWidget *window, QFrame *&panel)
{
    QHBoxLayout *row = strip(window, QStringLiteral("pnlBottom"), panel);
    QPushButton *end = button(QStringLiteral("Fenster schliessen"), QStringLiteral("btnEnd"), panel);
    row->addStretch(1);
    row->addWidget(end);
    return end;
}

QGridLayout *pageGrid(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setVerticalSpacing(4);
    return grid;
}

QFont titleFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

QHBoxLayout *framedMiddle(QWidget *window, QWidget *content, QFrame *&left, QFrame *&right)
{
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    left = panel(window, QStringLiteral("pnlLeft"));
    left->setFixedWidth(10);
    right = panel(window, QStringLiteral("pnlRight"));
    right->setFixedWidth(10);
    middle->addWidget(left);
    middle->addWidget(content, 1);
    middle->addWidget(right);
    return middle;
}

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    return b;
}

QHBoxLayout *laterButtonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons) {
        // The buttons start disabled; the caller enables them later.
        b->setEnabled(false);
        row->addWidget(b);
    }
    row->addStretch(1);
    return row;
}

QHBoxLayout *rightButtonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

void onClick(QAbstractButton *button, std::function<void()> handler)
{
    // The handler is moved into the lambda. The connection is bound to the button, so it ends with
    // the button, and ui::guarded wraps each call.
    QObject::connect(button, &QAbstractButton::clicked, button, [handler = std::move(handler)] { ui::guarded(handler); });
}

namespace {
constexpr auto kHelpKeyword = "helpKeyword";

std::function<void(const QString &)> &helpHandler()
{
    // A function-local static: one handler for the whole process, empty until setHelpHandler sets
    // it.
    static std::function<void(const QString &)> handler;
    return handler;
}
} // namespace

QToolButton *helpIcon(QWidget *parent, HelpTopic topic, const QString &hint)
{
    auto *icon = new QToolButton(parent);
    icon->setObjectName(QStringLiteral("imgHelp"));
    icon->setText(QStringLiteral("?"));
    icon->setFixedSize(25, 25);
    icon->setCursor(Qt::WhatsThisCursor);
    icon->setToolTip(hint);
    icon->setProperty(kHelpKeyword, topic.text());
    // The topic is read from the property at click time, so a property changed after creation is
    // the one shown.
    onClick(icon, [icon] { showHelp(helpTopicOf(icon)); });
    return icon;
}

QString helpTopicOf(const QWidget *icon)
{
    return icon->property(kHelpKeyword).toString();
}

void setHelpHandler(std::function<void(const QString &topic)> handler)
{
    helpHandler() = std::move(handler);
}

void showHelp(const QString &topic)
{
    // With no handler set, help requests do nothing.
    if (helpHandler())
        helpHandler()(topic);
}

void setEditorBorders(const QList<QWidget *> &editors, SkinColor color)
{
    const QColor c = toQColor(color);
    for (QWidget *editor : editors) {
        const QString type = QString::fromLatin1(editor->metaObject()->className());
        // The selector names the editor's own class, so the border is not applied to widgets of
        // other classes inside it. An invalid colour clears the style sheet.
        editor->setStyleSheet(c.isValid() ? QStringLiteral("%1 { border: 1px solid %2; }").arg(type, c.name()) : QString());
    }
}

QString withFieldLabel(const QString &message, const QHash<QString, QString> &labels)
{
    // For example, "NAME: darf nicht leer sein" with labels {"NAME": "Name:"} becomes "Name: darf
    // nicht leer sein". A message without ": ", or with it at the start, is returned unchanged.
    const qsizetype colon = message.indexOf(QStringLiteral(": "));
    if (colon <= 0)
        return message;
    const QString label = labels.value(message.left(colon).toUpper());
    if (label.isEmpty())
        return message;
    QString name = label;
    // The label's own trailing colon is dropped, because the message keeps its ": ".
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name + message.mid(colon);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Only a left-button release calls the handler, and only when one is set.
    if (event->button() == Qt::LeftButton && clicked)
        ui::guarded(clicked);
}

void showWithSelection(QWidget *window, fb::DataSet &dataSet, const Selection &selection, bool editing)
{
    // The selection is applied only outside edit mode; while editing, the dataset is left as it
    // is.
    if (!editing) {
        ui::WaitCursor wait;
        selection.applyTo(dataSet);
    }
    showInFront(window);
}

void showInFront(QWidget *window)
{
    // A null window is ignored.
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace parts
