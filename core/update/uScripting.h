#pragma once
// The script host of the schema update: one interpreter for the Pascal dialect, and the items every
// script may use (Reconnect, fbDataBase, fbTransaction, debug, ...), registered in the shared scope
// when the first host is created and kept there for the rest of the program's run. While a host is
// prepared for a run, the database classes of TFibFunctions are registered as well.

#include "core/update/fs_fibrtti.h"
#include "platform/script/Interpreter.h"

#include <memory>

class TdmScript {
public:
    TdmScript();
    // Withdraws the database classes; the items of the constructor stay.
    ~TdmScript();
    TdmScript(const TdmScript &) = delete;
    TdmScript &operator=(const TdmScript &) = delete;

    // Clears the script, gives it the shared scope as parent and registers the database classes.
    void PrepareForRun();

    script::Interpreter fsScript;

private:
    std::unique_ptr<TFibFunctions> fibFunctions_;
};

// The connection of the program's data module, for the script objects that stand for it.
ConnectionSource dataModuleConnection();
