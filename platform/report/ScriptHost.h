#pragma once
// The seam between the engine and a script interpreter: general [expressions] of texts and the
// layout's own script with its before-print events.

#include "platform/report/Expression.h"
#include "platform/report/ReportModel.h"

#include <QVariant>

namespace report {

// What the engine offers a script while a report is being prepared.
class ReportRuntime {
public:
    virtual ~ReportRuntime() = default;
    // Throws ReportError for an unknown data source or field.
    virtual QVariant fieldValue(const QString &dataSet, const QString &field) = 0;
    virtual QVariant systemValue(SystemValue which) = 0;
    // The working copy of the layout: scripts may change its bands and objects while printing.
    virtual Report &layout() = 0;
};

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Before the first band of a preparation pass: compile runtime.layout().script. Throws ReportError
    // with the interpreter's message on a script error.
    virtual void start(ReportRuntime &runtime) = 0;
    virtual QVariant evaluate(const QString &expression) = 0;
    // Runs a procedure of the report's script; `sender` is the band or object about to be printed.
    virtual void runEvent(const QString &procedure, const QString &sender) = 0;
    virtual void finish() {}
};

} // namespace report
