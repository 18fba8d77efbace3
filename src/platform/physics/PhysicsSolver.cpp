#include "platform/physics/PhysicsSolver.h"

namespace varn {

void PhysicsSolver::Reserve(int bodies, int contacts, int joints) {
    // Each contact row carries up to two friction rows (the second with anisotropic friction).
    const int frictions = 2 * contacts;
    m_tmpSolverBodyPool.reserve(bodies + 1);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(frictions);
    m_tmpSolverNonContactConstraintPool.reserve(joints);
    m_tmpConstraintSizesPool.reserve(joints);
    m_orderTmpConstraintPool.reserve(contacts);
    m_orderFrictionConstraintPool.reserve(frictions);
    m_orderNonContactConstraintPool.reserve(joints);
}

}  // namespace varn
