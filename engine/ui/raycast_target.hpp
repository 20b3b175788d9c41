#pragma once
// What makes a UI graphic catch touches. Images, raw images and texts carry
// it; a touch goes to the topmost one under it that has it on, and nothing
// below (UI or world) sees that touch. A transparent image with it on is a
// modal backdrop or a fade curtain.
namespace eng {

class RaycastTarget {
public:
    virtual ~RaycastTarget() = default;
    bool raycast_target() const { return m_raycast_target; }
    void set_raycast_target(bool on) { m_raycast_target = on; }

private:
    bool m_raycast_target = true;
};

}  // namespace eng
