#pragma once
// A sound channel of the engine's output as a scene component, so scene code
// can hand it around (a pause component holds a scene's sources). Its pitch
// is all it adds: 0 holds the channel where it is, any other value lets it go
// on. The channel itself belongs to AudioOut; the component only names it.
#include "engine/core/object.hpp"

namespace eng {

class AudioSource : public Component {
public:
    enum class Channel { None, Music, Effect };

    void set_channel(Channel channel, int index = 0) {
        m_channel = channel;
        m_index = index;
    }
    Channel channel() const { return m_channel; }
    int index() const { return m_index; }

    float pitch() const { return m_pitch; }
    virtual void set_pitch(float pitch);

protected:
    // A source that goes away lets its channel go on.
    void on_destroy() override;

private:
    void hold(bool held);
    Channel m_channel = Channel::None;
    int m_index = 0;
    float m_pitch = 1;
};

}  // namespace eng
