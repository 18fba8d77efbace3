#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace varn {

// Bullet's sequential impulse solver with room made up front for its working lists (solver
// bodies, contact, friction and joint rows, their orders). Bullet grows each of them (a heap
// allocation) in whichever step first meets more touching bodies than ever before, so a
// crowd of characters bumping into each other would allocate now and then in play.
class PhysicsSolver : public btSequentialImpulseConstraintSolver {
public:
    // Room for `contacts` contact points among `bodies` bodies, and `joints` joint rows.
    void Reserve(int bodies, int contacts, int joints);
};

}  // namespace varn
