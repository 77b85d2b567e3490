#include "platform/report/Expression.h"
#include "platform/report/ValueFormat.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace report;

TEST(ReportTemplate, SplitsLiteralsAndExpressions)
{
    const struct {
        QString text;
        std::vector<TemplatePart> parts;
    } cases[] = {
        {"Seite [Page#] von [TotalPages#]",
         {{false, "Seite "}, {true, "Page#"}, {false, " von "}, {true, "TotalPages#"}}},
        {"[SUM(<ds.\"A\">, [x])]", {{true, "SUM(<ds.\"A\">, [x])"}}},
        {"[Copy('a]b', 1)]x", {{true, "Copy('a]b', 1)"}, {false, "x"}}},
        {"offen [ohne Ende", {{false, "offen [ohne Ende"}}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseTemplate(c.text), c.parts) << c.text.toStdString();
}

TEST(ReportExpression, RecognisesFieldsSystemValuesAndAggregates)
{
    auto field = parseExpression("frDBDataSetReportSQL1.\"MINNAME\"");
    EXPECT_EQ(field.kind, ParsedExpression::Kind::Field);
    EXPECT_EQ(field.dataSet, "frDBDataSetReportSQL1");
    EXPECT_EQ(field.field, "MINNAME");
    EXPECT_EQ(parseExpression("<ds.\"F 1\">").kind, ParsedExpression::Kind::Field);
    EXPECT_EQ(parseExpression("<ds.\"F\"").kind, ParsedExpression::Kind::General);

    EXPECT_EQ(parseExpression("TotalPages#").system, SystemValue::TotalPages);
    EXPECT_EQ(parseExpression("line#").system, SystemValue::LineThrough);

    auto sum = parseExpression("SUM(<ds.\"PREIS\">, MasterData1, 1)");
    EXPECT_EQ(sum.kind, ParsedExpression::Kind::Aggregate);
    EXPECT_EQ(sum.argument, "<ds.\"PREIS\">");
    EXPECT_EQ(sum.band, "MasterData1");
    EXPECT_TRUE(sum.countInvisible);
    auto count = parseExpression("count(MasterData2)");
    EXPECT_EQ(count.function, AggregateFunction::Count);
    EXPECT_EQ(count.band, "MasterData2");
    EXPECT_EQ(parseExpression("SUM(<ds.\"A\">)").band, QString());
    // Only a call that spans the whole expression is an aggregate of the engine.
    EXPECT_EQ(parseExpression("SUM(<a.\"X\">) + SUM(<a.\"Y\">)").kind, ParsedExpression::Kind::General);
    EXPECT_EQ(parseExpression("FormatFloat('0.00', <a.\"X\">)").kind, ParsedExpression::Kind::General);
}

TEST(ReportValueFormat, FormatsNumbersAndDatesAsAuthorsWriteThem)
{
    using K = DisplayFormat::Kind;
    const QDateTime when(QDate(2024, 3, 7), QTime(9, 5, 30));
    const struct {
        QVariant value;
        DisplayFormat format;
        QString expected;
    } cases[] = {
        {1234.5, {K::Numeric, "%2.2f"}, "1234.50"},
        {1234567.891, {K::Numeric, "%2.2n"}, "1’234’567.89"},
        {2.5, {K::Numeric, "%d Stück"}, "3 Stück"},
        {1234.5, {K::Numeric, "#,##0.00"}, "1’234.50"},
        {QString("12.5"), {K::Numeric, "%2.1f"}, "12.5"},
        {QString("Quarz"), {K::Numeric, "%2.2f"}, "Quarz"},
        {when, {K::DateTime, "dd.mm.yyyy hh:nn"}, "07.03.2024 09:05"},
        {when, {K::DateTime, "d.m.yy h:mm"}, "7.3.24 9:05"},
        {when.date(), {K::DateTime, ""}, "07.03.2024"},
        {when.date(), {K::Text, ""}, "07.03.2024"},
        {when, {K::Text, ""}, "07.03.2024 09:05:30"},
        {0.1 + 0.2, {K::Text, ""}, "0.3"},
        {QVariant(), {K::Numeric, "%2.2f"}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatValue(c.value, c.format), c.expected) << c.expected.toStdString();
}
