#pragma once

namespace varn {

class Collider;

// A pluggable rejection test for the cast family: a collider for which FilterCollider
// returns true is left out of the results. Queries given no filter skip the test.
class IKLTColliderFilter {
public:
    virtual ~IKLTColliderFilter() = default;
    virtual bool FilterCollider(Collider& collider) = 0;
};

}  // namespace varn
