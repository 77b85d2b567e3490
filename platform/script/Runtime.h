#pragma once
// The state of one interpreter while a script runs: globals, the value stack of the frames, the call
// depth, the debug trap and the host's handlers. Host callbacks reach it through CallArgs::runtime().

#include "platform/script/Value.h"

#include <QString>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace script {

struct Routine;
struct Stmt;

struct Frame {
    Value *cells = nullptr;
    const Routine *routine = nullptr;
    Frame *caller = nullptr;
    int line = 0;
    const Stmt *stmt = nullptr;
    int depth = 0;
};

// Frames' cells live in chunks that never move, so references to a caller's variables stay valid.
class ValueStack {
public:
    struct Mark {
        size_t chunk;
        size_t top;
    };
    Mark mark() const { return {chunk_, top_}; }
    Value *push(size_t count);
    void release(Mark m, Value *cells, size_t count);

private:
    static constexpr size_t chunkSize = 16384;
    std::vector<std::unique_ptr<Value[]>> chunks_;
    std::vector<size_t> sizes_;
    size_t chunk_ = 0;
    size_t top_ = 0;
};

class Runtime {
public:
    using TextHandler = std::function<void(const QString &)>;

    // ShowMessage goes to the message handler, WriteLn/print to the output handler.
    void showMessage(const QString &text) const;
    void print(const QString &text) const;
    TextHandler messageHandler;
    TextHandler outputHandler;

    // --- used by the compiled code
    std::vector<Value> globals;
    ValueStack stack;
    Frame *frame = nullptr;
    std::atomic<bool> trap{false};
    std::atomic<bool> stopRequested{false};
    std::vector<std::shared_ptr<Object>> handling; // exceptions being handled, for a bare `raise`
    const char *stackStart = nullptr;

    void onStatement(int line, const Stmt *stmt); // slow path when trap is set
    void poll();                                   // loops call it when trap is set
    void checkDepth(const Frame &f) const
    {
        const char here = 0;
        if (f.depth > maxDepth || (stackStart && size_t(std::abs(stackStart - &here)) > stackBudget))
            stackOverflow();
    }
    [[noreturn]] static void stackOverflow();

    // --- debugging
    enum class Step { None, Into, Over, Out, ToLine };
    std::function<void(int)> lineHook;
    std::function<void(int)> pauseHandler;
    std::set<int> breakpoints;
    Step step = Step::None;
    int stepDepth = 0;
    int targetLine = 0;
    bool pauseRequested = false;
    bool paused = false;
    bool inEvaluation = false;
    bool running = false;
    void updateTrap();

    static constexpr int maxDepth = 4000;
    static constexpr size_t stackBudget = 3 * 1024 * 1024; // bytes of native stack a run may use
};

} // namespace script
