#pragma once
// The database classes that scripts use: TpFIBQuery, TpFIBTransaction, TFIBXSQLVAR, TpFIBScript and
// their ancestors. They live in the shared scope while a TFibFunctions object exists; the objects
// fbDataBase and fbTransaction that scripts are given come from fibDatabaseObject and
// fibTransactionObject.
//
//   Q := TpFIBQuery.Create(nil);
//   Q.Database := fbDataBase; Q.Transaction := fbTransaction;
//   Q.SQL.Text := 'select count(*) as N from TFUNDORT';
//   Q.ExecQuery;  WriteLn(Q.FieldByName('N').AsInteger);
//   fbTransaction.CommitRetaining;

#include "platform/script/Registry.h"

#include <functional>
#include <memory>

namespace fb {
class Connection;
}

// Which connection a script object stands for. Resolved at each use, so that an object registered
// once for the program's data module follows it.
using ConnectionSource = std::function<fb::Connection &()>;

// fbDataBase: a TFIBDatabase for the connection.
std::shared_ptr<script::Object> fibDatabaseObject(ConnectionSource connection);
// fbTransaction: a TpFIBTransaction for the connection's one transaction, active at first.
std::shared_ptr<script::Object> fibTransactionObject(ConnectionSource connection);

class TFibFunctions {
public:
    // Registers the database classes in the given scope (the shared scope unless told otherwise).
    explicit TFibFunctions(script::Scope &scope = script::sharedScope());
    // Withdraws every item registered above.
    ~TFibFunctions();
    TFibFunctions(const TFibFunctions &) = delete;
    TFibFunctions &operator=(const TFibFunctions &) = delete;

private:
    script::Registrations registrations_;
};
