/*
 * Pairs one BeginTransaction with one CommitTransaction; open_ drops before committing, so the
 * destructor cannot commit a second time.
 */
#include "platform/prefs/PrefsTransaction.h"

#include "platform/prefs/Prefs.h"

namespace varn {

PrefsTransaction::PrefsTransaction() {
    Prefs::BeginTransaction();
}

PrefsTransaction::~PrefsTransaction() {
    if (open_) Commit();
}

bool PrefsTransaction::Commit() {
    if (!open_) return false;
    open_ = false;
    return Prefs::CommitTransaction();
}

}  // namespace varn
