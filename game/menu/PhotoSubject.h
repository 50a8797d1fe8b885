#pragma once

namespace engine {
class Node;
}

// What a gameplay scene gives the camera of its settings layer: where the frame and the
// preview go, and how to take its own controls out of the picture and put them back.
//
// The subject must live at least as long as the node photoLayer() returns (usually it is
// that layer itself): a save that completes after the press keeps that node alive, and with
// it the subject.
class PhotoSubject {
public:
    virtual ~PhotoSubject() = default;

    // The layer the frame is put on while the picture is drawn, and the preview after it.
    virtual engine::Node* photoLayer() = 0;
    // Hides what must not be in the picture: the scene's bars, side bar and banner.
    virtual void hideForPhoto() = 0;
    // Brings them back after the picture. `onFinalScreen` says the picture was taken on the
    // makeup scene's final screen, where the side bar and the tools bar stay hidden.
    virtual void restoreAfterPhoto(bool onFinalScreen) = 0;
    // Whether the makeup scene's final screen is what shows (also under the overlay that
    // leaves it): the final menu belongs there and nowhere else.
    virtual bool showsFinalScreen() const = 0;
};
