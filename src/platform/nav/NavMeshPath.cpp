/*
 * Gives path statuses a printable name and measures a path by adding up the distances between
 * neighbouring corners.
 */
#include "platform/nav/NavMeshPath.h"

namespace varn {

const char* NavMeshPathStatusName(NavMeshPathStatus status) {
    switch (status) {
        case NavMeshPathStatus::Complete:
            return "Complete";
        case NavMeshPathStatus::Partial:
            return "Partial";
        case NavMeshPathStatus::Invalid:
            return "Invalid";
    }
    return "Invalid";
}

float NavMeshPath::Length() const {
    float length = 0.0f;
    // Starting at 1 makes a path without corners, or with one, 0 long.
    for (std::size_t i = 1; i < corners.size(); ++i) length += Vec3::Distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace varn
