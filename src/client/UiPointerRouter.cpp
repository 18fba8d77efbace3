#include "client/UiPointerRouter.h"

#include "platform/ui/UiService.h"

namespace varn {

bool UiPointerRouter::PointerDown(Vec2 screen) {
    if (ui_->HitTest(screen) == nullptr) return false;
    pressing_ = true;
    last_ = screen;
    ui_->PointerDown(UiService::kMousePointer, screen);
    return true;
}

void UiPointerRouter::PointerMove(Vec2 screen) {
    if (!pressing_) return;
    last_ = screen;
    ui_->PointerMove(UiService::kMousePointer, screen);
}

void UiPointerRouter::PointerUp(Vec2 screen) {
    if (!pressing_) return;
    pressing_ = false;
    ui_->PointerUp(UiService::kMousePointer, screen);
}

void UiPointerRouter::CancelPointer() {
    if (!pressing_) return;
    pressing_ = false;
    // Released far outside anything, so the press ends without becoming a click.
    ui_->PointerUp(UiService::kMousePointer, {-1.0e6f, -1.0e6f});
}

}  // namespace varn
