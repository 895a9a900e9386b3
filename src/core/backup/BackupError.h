#pragma once

#include "common/Refusal.h"
#include "data/Database.h"

namespace vantora {

// A backup, compaction or restore that could not be done, with the box the screen shows for it.
// It is a DbError, so callers that only show a text still can.
class BackupError : public DbError {
  public:
    explicit BackupError(const Refusal& refusal) : DbError(refusal.text), refusal_(refusal) {}
    BackupError(const QString& title, const QString& text)
        : BackupError(Refusal{Icon::Warning, title, text, {}}) {}
    const Refusal& refusal() const { return refusal_; }

  private:
    Refusal refusal_;
};

}  // namespace vantora
