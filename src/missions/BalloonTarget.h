#pragma once

namespace varn {

// What a balloon-gun hit ties its balloons to: a person or a car that carries the balloon
// component of the vehicles folder. A person is chosen before a car on the same target.
class BalloonTarget {
public:
    virtual bool IsPerson() const = 0;
    virtual void AddBalloon() = 0;

protected:
    ~BalloonTarget() = default;
};

}  // namespace varn
