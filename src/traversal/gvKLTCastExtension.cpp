/*
 * Gives the shape drawing helpers empty bodies: the parameters are unnamed because nothing reads
 * them, and a call changes no state and draws nothing, whatever arguments it gets.
 */
#include "traversal/gvKLTCastExtension.h"

namespace varn {

void gvKLTCastExtension::DrawRay(Vec3, Vec3, float, bool, float, bool) {}
void gvKLTCastExtension::DrawSphereCast(Vec3, float, Vec3, float, bool, float, bool) {}
void gvKLTCastExtension::DrawSphereCast(Vec3, float, Vec3, float, bool) {}
void gvKLTCastExtension::DrawBoxCast(Vec3, Vec3, Vec3, Quat, Vec3, float, bool) {}
void gvKLTCastExtension::DrawCapsuleCast(Vec3, Vec3, float, Vec3, float, bool) {}
void gvKLTCastExtension::DrawWireCapsule(Vec3, Vec3, float, bool) {}
void gvKLTCastExtension::DrawOverlapSphere(Vec3, float, bool) {}

}  // namespace varn
