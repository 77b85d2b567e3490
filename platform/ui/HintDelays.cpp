#include "platform/ui/HintDelays.h"

#include <QApplication>
#include <QProxyStyle>

namespace ui {

namespace {
class HintDelayStyle : public QProxyStyle {
public:
    explicit HintDelayStyle(int delay) : delay_(delay) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *data) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return delay_;
        if (hint == SH_ToolTip_FallAsleepDelay)
            return 0;  // the next control waits the full delay again
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    int delay_;
};
}

void setHintDelays(int milliseconds)
{
    QApplication::setStyle(new HintDelayStyle(milliseconds));
}

} // namespace ui
