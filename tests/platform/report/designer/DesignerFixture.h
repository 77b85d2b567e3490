#pragma once
// A designer shown offscreen on a small layout, with pixel positions of points within its bands.

#include "platform/report/designer/DesignerDocument.h"
#include "platform/report/designer/PageCanvas.h"
#include "platform/report/designer/ReportDesigner.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/platform/report/LayoutBuilder.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto r = report::newReport();
        using namespace reporttest;
        addBand(firstPage(*r), report::BandKind::PageHeader, QStringLiteral("PageHeader1"), 10);
        report::Band &data = addBand(firstPage(*r), report::BandKind::MasterData, QStringLiteral("MasterData1"), 10,
                                     QStringLiteral("frDBDataSetReportSQL1"));
        addText(data, QStringLiteral("Memo1"), QStringLiteral("Fundort"), {0, 0, 50, 5});
        rows.addRow({QStringLiteral("Binn"), 17});
        sources.bind(QStringLiteral("frDBDataSetReportSQL1"), &rows);
        designer = std::make_unique<report::ReportDesigner>(std::move(r), sources,
                                                            QStringList{QStringLiteral("frDBDataSetReportSQL1"),
                                                                        QStringLiteral("frDBGlossar")});
        designer->show();
        canvas().setFocus();
    }

    report::designer::DesignerDocument &doc() { return designer->document(); }
    report::designer::PageCanvas &canvas() { return designer->canvas(); }
    const report::ReportObject &object(const char *name) { return *doc().report().object(QLatin1String(name)); }

    // The pixel of a point given in mm within a band of the current page.
    QPoint at(int band, QPointF mm)
    {
        const QPointF origin = canvas().geometry().bands()[size_t(band)].area.topLeft();
        return canvas().toPixels(origin + mm).toPoint();
    }
    QAction *action(const QString &name) { return designer->findChild<QAction *>(name); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(&canvas(), k, m); }
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&canvas(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&canvas(), (from + to) / 2);
        QTest::mouseMove(&canvas(), to);
        QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, to);
    }

    ui::RecordedMessages noDialogs; // no test waits for a real message box
    report::MemoryDataSource rows{{QStringLiteral("FO_FUNDORT"), QStringLiteral("FO_KEY")}};
    report::DataSources sources;
    std::unique_ptr<report::ReportDesigner> designer;
};
