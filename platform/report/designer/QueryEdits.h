#pragma once
// The layout's own queries as undoable steps. A query needs a name no other query and no bound
// source has (case ignored: layouts refer to it by that name) and named parameters; otherwise the
// step is refused with a ReportError and the layout stays as it was.

#include "platform/report/designer/DesignerDocument.h"

#include <QStringList>

namespace report::designer {

// `taken`: the names of the bound data sources.
void addQuery(DesignerDocument &doc, const ReportQuery &query, const QStringList &taken);
void replaceQuery(DesignerDocument &doc, int index, const ReportQuery &query, const QStringList &taken);
void deleteQuery(DesignerDocument &doc, int index);

} // namespace report::designer
