#pragma once

namespace varn {

// The writes made through Prefs while this lives reach the file as one lot (see
// PrefsStore::BeginTransaction): a purchase's price and item, both currencies of a reward.
// Commit() says whether the lot is durable; otherwise the destructor commits.
class PrefsTransaction {
public:
    PrefsTransaction();
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    bool Commit();

private:
    bool open_ = true;
};

}  // namespace varn
