#include "platform/script/Runtime.h"

#include "platform/script/Errors.h"

namespace script {

Value *ValueStack::push(size_t count)
{
    if (chunks_.empty() || top_ + count > sizes_[chunk_]) {
        if (!chunks_.empty())
            ++chunk_;
        if (chunk_ >= chunks_.size() || sizes_[chunk_] < count) {
            const size_t size = std::max(chunkSize, count);
            if (chunk_ >= chunks_.size()) {
                chunks_.push_back(std::make_unique<Value[]>(size));
                sizes_.push_back(size);
            } else {
                chunks_[chunk_] = std::make_unique<Value[]>(size);
                sizes_[chunk_] = size;
            }
        }
        top_ = 0;
    }
    Value *p = chunks_[chunk_].get() + top_;
    top_ += count;
    return p;
}

void ValueStack::release(Mark m, Value *cells, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        cells[i] = Value();
    chunk_ = m.chunk;
    top_ = m.top;
}

void Runtime::showMessage(const QString &text) const
{
    if (messageHandler)
        messageHandler(text);
    else if (outputHandler)
        outputHandler(text);
}

void Runtime::print(const QString &text) const
{
    if (outputHandler)
        outputHandler(text);
}

void Runtime::updateTrap()
{
    trap = stopRequested || bool(lineHook) || (!breakpoints.empty() && pauseHandler) || step != Step::None
        || pauseRequested;
}

void Runtime::stackOverflow()
{
    throw ScriptException(QStringLiteral("EStackOverflow"), QStringLiteral("Stapelüberlauf: zu tiefe Rekursion"));
}

void Runtime::poll()
{
    if (stopRequested)
        throw ScriptAborted();
}

void Runtime::onStatement(int line, const Stmt *stmt)
{
    if (stopRequested)
        throw ScriptAborted();
    Frame &f = *frame;
    const bool sameLine = f.line == line && f.stmt != stmt;
    f.line = line;
    f.stmt = stmt;
    if (inEvaluation || paused)
        return;
    if (lineHook)
        lineHook(line);
    if (stopRequested)
        throw ScriptAborted();
    if (!pauseHandler)
        return;
    bool stop = pauseRequested;
    switch (step) {
    case Step::Into: stop = true; break;
    case Step::Over: stop = stop || f.depth <= stepDepth; break;
    case Step::Out: stop = stop || f.depth < stepDepth; break;
    case Step::ToLine: stop = stop || line == targetLine; break;
    case Step::None: break;
    }
    if (!stop && !sameLine && breakpoints.count(line))
        stop = true;
    if (!stop)
        return;
    pauseRequested = false;
    step = Step::None;
    paused = true;
    updateTrap();
    try {
        pauseHandler(line);
    } catch (...) {
        paused = false;
        throw;
    }
    paused = false;
    updateTrap();
    if (stopRequested)
        throw ScriptAborted();
}

} // namespace script
