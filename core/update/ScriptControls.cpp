#include "core/update/ScriptControls.h"

#include "core/update/uScriptForm.h"
#include "platform/script/Errors.h"
#include "platform/script/StringList.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using script::CallArgs;
using script::Value;

namespace {

Value none() { return Value(); }

[[noreturn]] void fail(const QString &message) { throw script::ScriptException(QStringLiteral("Exception"), message); }

// A combo box whose entries live in a script string list; the box takes them over when it is shown
// or opened, so that a script may fill Items before or after placing the box.
class ScriptComboBox : public QComboBox {
public:
    ScriptComboBox()
    {
        setEditable(true);
        resize(145, 21);
    }

    void syncItems()
    {
        QStringList shown;
        for (int i = 0; i < count(); ++i)
            shown << itemText(i);
        if (shown == items->lines)
            return;
        const QString text = currentText();
        clear();
        addItems(items->lines);
        setEditText(text);
    }

    std::shared_ptr<script::StringListObject> items = std::make_shared<script::StringListObject>();

protected:
    void showEvent(QShowEvent *event) override
    {
        syncItems();
        QComboBox::showEvent(event);
    }
    void showPopup() override
    {
        syncItems();
        QComboBox::showPopup();
    }
};

// A push button that ends its window's modal run with its ModalResult.
class ScriptButton : public QPushButton {
public:
    ScriptButton()
    {
        resize(75, 25);
        connect(this, &QPushButton::clicked, this, [this] {
            if (auto *form = qobject_cast<TfrmScriptForm *>(window()); form && modalResult != TfrmScriptForm::mrNone)
                form->SetModalResult(modalResult);
        });
    }
    int modalResult = TfrmScriptForm::mrNone;
};

// The script's handle on a window or control. What the script created it may free; a control placed
// on a window belongs to that window afterwards, so dropping the handle leaves it there.
class ScriptWidget : public script::Object {
public:
    explicit ScriptWidget(QWidget *w) : widget_(w) {}
    ~ScriptWidget() override
    {
        if (ownership() == script::Ownership::Script && widget_ && !widget_->parentWidget())
            delete widget_.data();
    }

    QWidget &widget() const
    {
        if (!widget_)
            fail(QStringLiteral("Das Steuerelement wurde bereits freigegeben."));
        return *widget_;
    }
    template <class W> W &as() const
    {
        auto *w = dynamic_cast<W *>(&widget());
        if (!w)
            script::throwWrongObject();
        return *w;
    }

    // A control shows only once it has a parent; until then Visible is remembered here.
    bool visibleWithoutParent = true;

protected:
    void onFree() override { delete widget_.data(); }

private:
    QPointer<QWidget> widget_;
};

// Windows and panels handed out by the host (a form's panels, a control's parent): Free leaves them.
Value hostHandle(QWidget *w, const QString &className)
{
    if (!w)
        return Value::nil();
    auto handle = std::make_shared<ScriptWidget>(w);
    handle->setScriptClass(script::sharedScope().findClass(className));
    return Value(std::shared_ptr<script::Object>(std::move(handle)));
}

template <class W> Value scriptHandle(W *w) { return Value(std::shared_ptr<script::Object>(std::make_shared<ScriptWidget>(w))); }

ScriptWidget &handleOf(CallArgs &a) { return a.selfAs<ScriptWidget>(); }
QWidget &widgetOf(CallArgs &a) { return handleOf(a).widget(); }
int intArg(CallArgs &a, int i) { return int(a[i].toInt()); }

QString classNameOf(QWidget *w)
{
    if (qobject_cast<TfrmScriptForm *>(w))
        return QStringLiteral("TfrmScriptForm");
    if (qobject_cast<QFrame *>(w))
        return QStringLiteral("TPanel");
    return QStringLiteral("TWinControl");
}

void setGeometry(CallArgs &a, const std::function<void(QRect &)> &change)
{
    QWidget &w = widgetOf(a);
    QRect r = w.isWindow() ? QRect(w.pos(), w.size()) : w.geometry();
    change(r);
    if (auto *form = qobject_cast<TfrmScriptForm *>(&w)) {
        form->move(r.topLeft());
        form->SetSize(r.width(), r.height());
    } else {
        w.setGeometry(r);
    }
}

void setParent(CallArgs &a)
{
    ScriptWidget &handle = handleOf(a);
    QWidget &w = handle.widget();
    if (w.isWindow() && qobject_cast<TfrmScriptForm *>(&w))
        fail(QStringLiteral("Ein Fenster kann nicht in ein anderes Steuerelement gesetzt werden."));
    auto *parent = dynamic_cast<ScriptWidget *>(a[0].toObject().get());
    if (parent && (&parent->widget() == &w || w.isAncestorOf(&parent->widget())))
        fail(QStringLiteral("Ein Steuerelement kann nicht in sich selbst gesetzt werden."));
    const bool visible = w.parentWidget() ? !w.isHidden() : handle.visibleWithoutParent;
    const QPoint position = w.pos();
    w.setParent(parent ? &parent->widget() : nullptr);
    w.move(position);
    if (parent)
        w.setVisible(visible);
    else
        handle.visibleWithoutParent = visible;
}

void registerControl(script::Registrations &r)
{
    r.addClass(QStringLiteral("TControl"), QStringLiteral("TComponent"))
        .property(QStringLiteral("property Left : Integer"), [](CallArgs &a) { return Value(widgetOf(a).x()); },
                  [](CallArgs &a) {
                      setGeometry(a, [x = intArg(a, 0)](QRect &g) { g.moveLeft(x); });
                      return none();
                  })
        .property(QStringLiteral("property Top : Integer"), [](CallArgs &a) { return Value(widgetOf(a).y()); },
                  [](CallArgs &a) {
                      setGeometry(a, [y = intArg(a, 0)](QRect &g) { g.moveTop(y); });
                      return none();
                  })
        .property(QStringLiteral("property Width : Integer"), [](CallArgs &a) { return Value(widgetOf(a).width()); },
                  [](CallArgs &a) {
                      setGeometry(a, [w = intArg(a, 0)](QRect &g) { g.setWidth(qMax(0, w)); });
                      return none();
                  })
        .property(QStringLiteral("property Height : Integer"), [](CallArgs &a) { return Value(widgetOf(a).height()); },
                  [](CallArgs &a) {
                      setGeometry(a, [h = intArg(a, 0)](QRect &g) { g.setHeight(qMax(0, h)); });
                      return none();
                  })
        .property(QStringLiteral("property Visible : Boolean"),
                  [](CallArgs &a) {
                      const ScriptWidget &h = handleOf(a);
                      const QWidget &w = h.widget();
                      return Value(w.isWindow() || w.parentWidget() ? !w.isHidden() : h.visibleWithoutParent);
                  },
                  [](CallArgs &a) {
                      ScriptWidget &h = handleOf(a);
                      QWidget &w = h.widget();
                      if (w.isWindow() || w.parentWidget())
                          w.setVisible(a[0].toBool());
                      else
                          h.visibleWithoutParent = a[0].toBool();
                      return none();
                  })
        .property(QStringLiteral("property Enabled : Boolean"), [](CallArgs &a) { return Value(widgetOf(a).isEnabled()); },
                  [](CallArgs &a) {
                      widgetOf(a).setEnabled(a[0].toBool());
                      return none();
                  });
    r.addClass(QStringLiteral("TWinControl"), QStringLiteral("TControl"))
        .property(QStringLiteral("property Parent : TWinControl"),
                  [](CallArgs &a) {
                      QWidget *parent = widgetOf(a).parentWidget();
                      return hostHandle(parent, classNameOf(parent));
                  },
                  [](CallArgs &a) {
                      setParent(a);
                      return none();
                  });
    r.addClass(QStringLiteral("TPanel"), QStringLiteral("TWinControl"));
}

void registerForm(script::Registrations &r)
{
    const auto form = [](CallArgs &a) -> TfrmScriptForm & { return handleOf(a).as<TfrmScriptForm>(); };
    r.addClass(QStringLiteral("TForm"), QStringLiteral("TWinControl"))
        .property(QStringLiteral("property Caption : String"), [form](CallArgs &a) { return Value(form(a).windowTitle()); },
                  [form](CallArgs &a) {
                      form(a).setWindowTitle(a[0].toString());
                      return none();
                  })
        .property(QStringLiteral("property ModalResult : Integer"), [form](CallArgs &a) { return Value(form(a).ModalResult()); },
                  [form](CallArgs &a) {
                      form(a).SetModalResult(intArg(a, 0));
                      return none();
                  })
        // Without a window frame of its own the client area is the whole window.
        .property(QStringLiteral("property ClientWidth : Integer"), [form](CallArgs &a) { return Value(form(a).width()); },
                  [form](CallArgs &a) {
                      form(a).SetSize(intArg(a, 0), form(a).height());
                      return none();
                  })
        .property(QStringLiteral("property ClientHeight : Integer"), [form](CallArgs &a) { return Value(form(a).height()); },
                  [form](CallArgs &a) {
                      form(a).SetSize(form(a).width(), intArg(a, 0));
                      return none();
                  })
        .method(QStringLiteral("procedure Show"),
                [form](CallArgs &a) {
                    form(a).show();
                    return none();
                })
        .method(QStringLiteral("function ShowModal : Integer"), [form](CallArgs &a) { return Value(form(a).ShowModal()); })
        .method(QStringLiteral("procedure Close"), [form](CallArgs &a) {
            form(a).CloseForm();
            return none();
        });
    r.addClass(QStringLiteral("TfrmScriptForm"), QStringLiteral("TForm"))
        .constructor(QStringLiteral("constructor Create(AOwner : TComponent)"),
                     [](CallArgs &) { return scriptHandle(new TfrmScriptForm); })
        .property(QStringLiteral("property pnlBottom : TPanel"),
                  [form](CallArgs &a) { return hostHandle(form(a).pnlBottom, QStringLiteral("TPanel")); })
        .property(QStringLiteral("property pnlClient : TPanel"),
                  [form](CallArgs &a) { return hostHandle(form(a).pnlClient, QStringLiteral("TPanel")); });
    const std::pair<const char *, int> results[] = {
        {"mrNone", TfrmScriptForm::mrNone},   {"mrOk", TfrmScriptForm::mrOk},         {"mrCancel", TfrmScriptForm::mrCancel},
        {"mrAbort", TfrmScriptForm::mrAbort}, {"mrRetry", TfrmScriptForm::mrRetry},   {"mrIgnore", TfrmScriptForm::mrIgnore},
        {"mrYes", TfrmScriptForm::mrYes},     {"mrNo", TfrmScriptForm::mrNo}};
    for (const auto &[name, value] : results)
        r.addConstant(QString::fromLatin1(name), Value(value));
}

// Items of a combo box, reachable both as Items and as Properties.Items.
class ComboProperties : public script::Object {
public:
    explicit ComboProperties(std::shared_ptr<script::StringListObject> l) : items(std::move(l)) {}
    std::shared_ptr<script::StringListObject> items;
};

void registerEdits(script::Registrations &r)
{
    const auto edit = [](CallArgs &a) -> QLineEdit & { return handleOf(a).as<QLineEdit>(); };
    r.addClass(QStringLiteral("TcxTextEdit"), QStringLiteral("TWinControl"))
        .constructor(QStringLiteral("constructor Create(AOwner : TComponent)"),
                     [](CallArgs &) {
                         auto *e = new QLineEdit;
                         e->resize(121, 21);
                         return scriptHandle(e);
                     })
        .property(QStringLiteral("property Text : String"), [edit](CallArgs &a) { return Value(edit(a).text()); },
                  [edit](CallArgs &a) {
                      edit(a).setText(a[0].toString());
                      return none();
                  });

    const auto combo = [](CallArgs &a) -> ScriptComboBox & { return handleOf(a).as<ScriptComboBox>(); };
    const auto items = [combo](CallArgs &a) { return Value(std::shared_ptr<script::Object>(combo(a).items)); };
    r.addClass(QStringLiteral("TcxComboBoxProperties"), QStringLiteral("TPersistent"))
        .property(QStringLiteral("property Items : TStrings"),
                  [](CallArgs &a) { return Value(std::shared_ptr<script::Object>(a.selfAs<ComboProperties>().items)); });
    r.addClass(QStringLiteral("TcxComboBox"), QStringLiteral("TWinControl"))
        .constructor(QStringLiteral("constructor Create(AOwner : TComponent)"), [](CallArgs &) { return scriptHandle(new ScriptComboBox); })
        .property(QStringLiteral("property Text : String"), [combo](CallArgs &a) { return Value(combo(a).currentText()); },
                  [combo](CallArgs &a) {
                      combo(a).setEditText(a[0].toString());
                      return none();
                  })
        .property(QStringLiteral("property Items : TStrings"), items)
        .property(QStringLiteral("property Properties : TcxComboBoxProperties"),
                  [combo](CallArgs &a) {
                      return Value(std::shared_ptr<script::Object>(std::make_shared<ComboProperties>(combo(a).items)));
                  })
        // The entry whose text is in the box, as the edit part of the box decides what is chosen.
        .property(QStringLiteral("property ItemIndex : Integer"),
                  [combo](CallArgs &a) {
                      ScriptComboBox &c = combo(a);
                      return Value(int64_t(c.items->lines.indexOf(c.currentText())));
                  },
                  [combo](CallArgs &a) {
                      ScriptComboBox &c = combo(a);
                      const int64_t index = a[0].toInt();
                      if (index < -1 || index >= c.items->lines.size())
                          fail(QStringLiteral("ItemIndex %1 liegt außerhalb der Liste (0 bis %2).")
                                   .arg(index)
                                   .arg(c.items->lines.size() - 1));
                      c.setEditText(index < 0 ? QString() : c.items->lines[qsizetype(index)]);
                      return none();
                  });

    const auto button = [](CallArgs &a) -> ScriptButton & { return handleOf(a).as<ScriptButton>(); };
    r.addClass(QStringLiteral("TButton"), QStringLiteral("TWinControl"))
        .constructor(QStringLiteral("constructor Create(AOwner : TComponent)"), [](CallArgs &) { return scriptHandle(new ScriptButton); })
        .property(QStringLiteral("property Caption : String"), [button](CallArgs &a) { return Value(button(a).text()); },
                  [button](CallArgs &a) {
                      button(a).setText(a[0].toString());
                      return none();
                  })
        .property(QStringLiteral("property ModalResult : Integer"), [button](CallArgs &a) { return Value(button(a).modalResult); },
                  [button](CallArgs &a) {
                      button(a).modalResult = intArg(a, 0);
                      return none();
                  });
}

} // namespace

void registerScriptControls(script::Registrations &registrations)
{
    registerControl(registrations);
    registerForm(registrations);
    registerEdits(registrations);
}
