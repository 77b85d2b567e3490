#pragma once
// Layouts as bytes: our own XML, optionally gzip-compressed (detected on load).
//
// Format version 1:
//   <StufariumReport version="1" name scriptLanguage> <Script>text</Script>?
//     <Query name> <Sql>text</Sql> <Parameter name expression/>* </Query>*
//     <Page name paper orientation width height marginLeft marginTop marginRight marginBottom
//           background backgroundColor backgroundEndColor backgroundGradient>
//       <MasterData|DetailData|GroupHeader|... name height dataSet ... outlineText>
//         <Memo|Picture|Line|Shape|Barcode|Rich|Subreport name left top width height ...>
//     <Dialog name caption width height visible>
//       <Label|Edit|Memo|CheckBox|ComboBox|DateEdit|Button name left top width height visible text
//            checked itemIndex date modalResult> <Item>text</Item>* (pixels; date as yyyy-MM-dd)
// Attributes equal to their default are not written; measures are millimetres written with '.'.
// Attributes and elements added later (page background, outlineText, Query, Dialog) are optional, so older layouts load as
// they were. A reader of version 1 refuses layouts of a higher version.

#include "platform/report/ReportModel.h"

#include <QByteArray>
#include <memory>

namespace report {

inline constexpr int LayoutFormatVersion = 1;

QByteArray saveLayout(const Report &report, bool compress = false);
// Throws ReportError (German text) when the bytes are no layout, a damaged one or one of an
// unknown version.
std::unique_ptr<Report> loadLayout(const QByteArray &bytes);

} // namespace report
