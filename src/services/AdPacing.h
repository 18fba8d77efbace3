#pragma once

namespace varn {

// The game's own pacing of full-screen ads and of the in-game ad offer, on top of whatever
// the callers ask for: a full-screen ad shows only at a natural break (never while the hero
// is in a mission, at the wheel, in the air or in a fight, as the open world reports it) and
// at most once per `fullScreenSeconds`; the offer at most once per `offerSeconds` and only
// at such a break. Times are real seconds, as the ad network counts them.
class AdPacing {
public:
    static constexpr double kDefaultFullScreenSeconds = 180.0;
    static constexpr double kDefaultOfferSeconds = 300.0;

    // What the open world answers while it runs: whether play is at a break now. Without
    // one (the menus, the splash) every moment is a break.
    using BreakProbe = bool (*)();
    static void SetBreakProbe(BreakProbe probe) { probe_ = probe; }
    static BreakProbe GetBreakProbe() { return probe_; }
    static bool AtBreak() { return probe_ == nullptr || probe_(); }

    void Configure(double fullScreenSeconds, double offerSeconds);
    double FullScreenSeconds() const { return fullScreenSeconds_; }
    double OfferSeconds() const { return offerSeconds_; }

    // Whether a full-screen ad may show at `now`; NoteFullScreen when one did.
    bool AllowsFullScreen(double now) const;
    void NoteFullScreen(double now);
    // Whether the offer may come up at `now`; NoteOffer when it did.
    bool AllowsOffer(double now) const;
    void NoteOffer(double now);

    int FullScreenShown() const { return fullScreenShown_; }
    int OffersShown() const { return offersShown_; }

private:
    static BreakProbe probe_;
    double fullScreenSeconds_ = kDefaultFullScreenSeconds;
    double offerSeconds_ = kDefaultOfferSeconds;
    double lastFullScreen_ = -1.0;
    double lastOffer_ = -1.0;
    int fullScreenShown_ = 0;
    int offersShown_ = 0;
};

}  // namespace varn
