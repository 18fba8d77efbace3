#include "client/UiPointerRouter.h"

#include "client/ControlPresentation.h"
#include "platform/ui/UiService.h"

namespace varn {

bool UiPointerRouter::PointerDown(Vec2 screen) {
    shift_ = {};
    if (presentation_ != nullptr) {
        // Chips stand at the screen's edges, away from the touch buttons they stand for: a
        // press on one is a press at the middle of its control.
        if (const ControlPresentation::Control* chip = presentation_->ChipAt(screen)) {
            shift_ = chip->rect.Center() - screen;
            pressing_ = true;
            last_ = screen;
            ui_->PointerDown(UiService::kMousePointer, screen + shift_);
            return true;
        }
    }
    const Graphic* hit = ui_->HitTest(screen);
    if (hit == nullptr) return false;
    if (presentation_ != nullptr && !presentation_->TakesPress(hit, screen)) return false;
    pressing_ = true;
    last_ = screen;
    ui_->PointerDown(UiService::kMousePointer, screen);
    return true;
}

void UiPointerRouter::PointerMove(Vec2 screen) {
    if (!pressing_) return;
    last_ = screen;
    ui_->PointerMove(UiService::kMousePointer, screen + shift_);
}

void UiPointerRouter::PointerUp(Vec2 screen) {
    if (!pressing_) return;
    pressing_ = false;
    ui_->PointerUp(UiService::kMousePointer, screen + shift_);
    shift_ = {};
}

void UiPointerRouter::CancelPointer() {
    if (!pressing_) return;
    pressing_ = false;
    // Released far outside anything, so the press ends without becoming a click.
    ui_->PointerUp(UiService::kMousePointer, {-1.0e6f, -1.0e6f});
}

}  // namespace varn
