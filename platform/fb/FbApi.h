#pragma once
// Access to the Firebird client's master interface and its status handling (internal to this layer).

#include <firebird/Interface.h>

#include <QString>

namespace fb::detail {

Firebird::IMaster *master();

// Makes the embedded engine usable before its first use (lock folder, see FbApi.cpp).
void prepareEnvironment();

// A status wrapper that throws Firebird::FbException; catch it with translate().
class Status : public Firebird::ThrowStatusWrapper {
public:
    Status();
    ~Status();
};

[[noreturn]] void rethrowAsDatabaseError(const Firebird::FbException &e);

// Runs f, turning any Firebird exception into fb::DatabaseError.
template <typename F>
auto call(F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const Firebird::FbException &e) {
        rethrowAsDatabaseError(e);
    }
}

} // namespace fb::detail
