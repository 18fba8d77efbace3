#include "services/AdPacing.h"

namespace varn {

AdPacing::BreakProbe AdPacing::probe_ = nullptr;

void AdPacing::Configure(double fullScreenSeconds, double offerSeconds) {
    fullScreenSeconds_ = fullScreenSeconds;
    offerSeconds_ = offerSeconds;
}

bool AdPacing::AllowsFullScreen(double now) const {
    if (!AtBreak()) return false;
    return lastFullScreen_ < 0.0 || now - lastFullScreen_ >= fullScreenSeconds_;
}

void AdPacing::NoteFullScreen(double now) {
    lastFullScreen_ = now;
    ++fullScreenShown_;
}

// The first offer waits a whole interval too: a player who has just arrived is not at a break.
bool AdPacing::AllowsOffer(double now) const {
    if (!AtBreak()) return false;
    const double since = lastOffer_ < 0.0 ? now : now - lastOffer_;
    return since >= offerSeconds_;
}

void AdPacing::NoteOffer(double now) {
    lastOffer_ = now;
    ++offersShown_;
}

}  // namespace varn
