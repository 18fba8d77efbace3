/*
 * Turns a list of points into a smooth curve that can be queried by distance travelled. Points are
 * gathered once, from objects or from code, and a table of cumulative chord lengths is built over
 * them on first use. Queries normalise the distance, find its piece in the table by binary search
 * and evaluate the curve there. Points and table are a snapshot: after control objects move, or
 * `closed` or `samplesPerSegment` changes, Rebuild() must run before the next query.
 */
#include "packages/spline/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

namespace varn {

namespace {
// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape how the curve enters and leaves.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}
}  // namespace

void SplinePath::SetPoints(const std::vector<Vec3>& points) {
    usesCodePoints_ = true;
    points_ = points;
    BuildTable();
}

void SplinePath::Rebuild() {
    // Points given in code are kept; only the length table is made anew from them.
    if (!usesCodePoints_) CollectControlPositions();
    BuildTable();
}

void SplinePath::OnStart() {
    EnsureBuilt();
}

void SplinePath::EnsureBuilt() const {
    if (built_) return;
    if (!usesCodePoints_) CollectControlPositions();
    BuildTable();
}

void SplinePath::CollectControlPositions() const {
    points_.clear();
    if (!controlPoints.empty()) {
        for (const ObjectRef& point : controlPoints) {
            // References that no longer resolve are skipped, so the points after them move down
            // one index.
            if (SceneObject* object = point.Get()) points_.push_back(object->GetTransform().Position());
        }
        return;
    }
    for (SceneObject* child : Object().Children()) points_.push_back(child->GetTransform().Position());
}

int SplinePath::SpanCount() const {
    const int count = static_cast<int>(points_.size());
    // Three points make two spans when open and three when closed, the last one leading back to
    // the start.
    if (count < 2) return 0;
    return closed ? count : count - 1;
}

const Vec3& SplinePath::PointWrapped(int index) const {
    const int count = static_cast<int>(points_.size());
    // C++ keeps the sign in %, hence the second step: with 4 points, index -1 gives -1, then 3,
    // the last point.
    if (closed) return points_[static_cast<std::size_t>(((index % count) + count) % count)];
    // Open paths repeat their end points as the missing neighbours, so the curve still reaches the
    // first and last point.
    return points_[static_cast<std::size_t>(std::clamp(index, 0, count - 1))];
}

Vec3 SplinePath::SpanPoint(int span, float t) const {
    return CatmullRom(PointWrapped(span - 1), PointWrapped(span), PointWrapped(span + 1), PointWrapped(span + 2), t);
}

void SplinePath::BuildTable() const {
    // Set even when there are no spans, so an empty path isn't collected again on each query.
    built_ = true;
    lengths_.clear();
    const int spans = SpanCount();
    if (spans == 0) return;
    const int samples = std::max(1, samplesPerSegment);
    lengths_.reserve(static_cast<std::size_t>(spans * samples + 1));
    lengths_.push_back(0.0f);
    Vec3 previous = SpanPoint(0, 0.0f);
    for (int span = 0; span < spans; ++span) {
        for (int k = 1; k <= samples; ++k) {
            const Vec3 point = SpanPoint(span, static_cast<float>(k) / static_cast<float>(samples));
            // Adds up straight chords, so entries never decrease, which the binary search relies
            // on. Four open points at 16 samples give 3 * 16 + 1 = 49 entries.
            lengths_.push_back(lengths_.back() + Vec3::Distance(previous, point));
            previous = point;
        }
    }
}

int SplinePath::PointCount() const {
    EnsureBuilt();
    return static_cast<int>(points_.size());
}

float SplinePath::Length() const {
    EnsureBuilt();
    return lengths_.empty() ? 0.0f : lengths_.back();
}

float SplinePath::DistanceOfPoint(int index) const {
    EnsureBuilt();
    if (index < 0 || index >= static_cast<int>(points_.size())) {
        Log::Error("SplinePath '" + Object().Name() + "': point " + std::to_string(index) + " is outside 0.." +
                   std::to_string(static_cast<int>(points_.size()) - 1) + "; using the first point");
        return 0.0f;
    }
    if (lengths_.empty()) return 0.0f;
    // Each span fills `samples` entries, so point 2 at 16 samples sits at entry 32.
    const std::size_t sample = static_cast<std::size_t>(index * std::max(1, samplesPerSegment));
    return sample < lengths_.size() ? lengths_[sample] : lengths_.back();
}

float SplinePath::NormalizeDistance(float distance) const {
    const float length = Length();
    if (length <= 0.0f) return 0.0f;
    if (closed) {
        // fmod keeps the sign of the distance: -3 on a path 10 long gives -3, which becomes 7.
        float wrapped = std::fmod(distance, length);
        if (wrapped < 0.0f) wrapped += length;
        return wrapped;
    }
    return std::clamp(distance, 0.0f, length);
}

// Returns the curve parameter within `span`. The table must hold at least two entries, which
// PositionAt() checks first. At 16 samples, a distance halfway through piece 20 gives sample 20.5,
// so span 1 and t = 20.5 / 16 - 1 = 0.28125.
float SplinePath::SpanParameterAt(float distance, int& span) const {
    const float d = NormalizeDistance(distance);
    const int samples = std::max(1, samplesPerSegment);
    // The first sample whose cumulative length passes d; the piece before it holds d.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    std::size_t upper = static_cast<std::size_t>(it - lengths_.begin());
    // At the full length the search runs off the end; the clamp brings it back to the last piece.
    upper = std::clamp<std::size_t>(upper, 1, lengths_.size() - 1);
    const std::size_t lower = upper - 1;
    const float pieceLength = lengths_[upper] - lengths_[lower];
    // Coinciding points make pieces of zero length, which must not be divided by.
    const float within = pieceLength > 0.0f ? (d - lengths_[lower]) / pieceLength : 0.0f;
    const float sample = static_cast<float>(lower) + std::clamp(within, 0.0f, 1.0f);
    span = std::min(static_cast<int>(lower) / samples, SpanCount() - 1);
    return sample / static_cast<float>(samples) - static_cast<float>(span);
}

Vec3 SplinePath::PositionAt(float distance) const {
    EnsureBuilt();
    if (points_.empty()) return GetTransform().Position();
    // A single point has no span, so the whole path is that point.
    if (lengths_.size() < 2) return points_.front();
    int span = 0;
    const float t = SpanParameterAt(distance, span);
    return SpanPoint(span, t);
}

Vec3 SplinePath::TangentAt(float distance) const {
    EnsureBuilt();
    if (lengths_.size() < 2) return GetTransform().Forward();
    // A short chord around the point: steady, and never zero on a path of positive length.
    constexpr float kStep = 0.05f;
    float from = distance - kStep;
    float to = distance + kStep;
    if (!closed) {
        // At the ends of an open path the chord becomes one-sided; on a closed path PositionAt()
        // wraps both ends across the seam.
        from = std::max(from, 0.0f);
        to = std::min(to, Length());
    }
    const Vec3 chord = PositionAt(to) - PositionAt(from);
    const Vec3 tangent = chord.Normalized();
    return tangent.SqrLength() > 0.0f ? tangent : GetTransform().Forward();
}

VARN_REGISTER(SplinePath, Component) {
    type.Field("controlPoints", &SplinePath::controlPoints);
    type.Field("closed", &SplinePath::closed);
    type.Field("samplesPerSegment", &SplinePath::samplesPerSegment);
    type.Operation("Rebuild", &SplinePath::Rebuild);
}

}  // namespace varn
