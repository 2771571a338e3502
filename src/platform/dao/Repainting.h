#pragma once

#include <QString>

namespace dao {

class Connection;

// What the engine does at once with no progress callback (the commit of a
// transaction that wrote much of a large file, a checkpoint): inside a long
// command the window repaints meanwhile (vb::RunRepainting), the connection
// taking no other call, as inside a statement (InsideStatement holds).
void ExecRepainting(Connection& conn, const QString& sql);

// For the guard's life, the commit of the connection's outermost transaction
// runs through ExecRepainting.
//   dao::RepaintedCommit repainted(*db.connection());
//   trans.Commit();
class RepaintedCommit {
public:
    explicit RepaintedCommit(Connection& conn);
    ~RepaintedCommit();
    RepaintedCommit(const RepaintedCommit&) = delete;
    RepaintedCommit& operator=(const RepaintedCommit&) = delete;
    static bool Holds(const Connection& conn);

private:
    const Connection* conn_;
};

}  // namespace dao
