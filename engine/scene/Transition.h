// Scene changes over time. A transition is itself a scene that holds the old and
// the new scene while it plays: the old one gets its exit-transition hook when the
// transition starts and its exit when it ends; the new one enters at the start and
// gets its enter-transition-did-finish hook at the end. Touches reach neither
// while the transition plays.
//   TransitionSlideInT   the new scene slides in from the top, pushing the old one down
//   TransitionSlideInB   the new scene slides in from the bottom
//   TransitionFade       the old scene fades to a colour, the new one fades in from it
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class LayerColor;

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    Scene* getInScene() const { return _in; }
    Scene* getOutScene() const { return _out; }
    float getDuration() const { return _duration; }
    std::string getDescription() const override { return "TransitionScene"; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               const DrawState& parent) override;

    // False (no transition) without a new scene.
    using Scene::init;
    bool init(float duration, Scene* scene);

protected:
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

    // Starts the animation of the two scenes; finish() must be called at its end.
    virtual void start() = 0;
    void finish();
    // Whether the new scene is drawn above the old one.
    virtual bool inSceneOnTop() const { return true; }

    RefPtr<Scene> _in;
    RefPtr<Scene> _out;  // may be null when nothing ran before
    float _duration = 0;
};

class TransitionSlideInT : public TransitionScene {
public:
    static TransitionSlideInT* create(float duration, Scene* scene);
    std::string getDescription() const override { return "TransitionSlideInT"; }

protected:
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    void start() override;
    virtual float direction() const { return 1; }
};

class TransitionSlideInB : public TransitionSlideInT {
public:
    static TransitionSlideInB* create(float duration, Scene* scene);
    std::string getDescription() const override { return "TransitionSlideInB"; }

protected:
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    float direction() const override { return -1; }
};

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene,
                                  const Color3B& color = Color3B::BLACK);
    using TransitionScene::init;
    bool init(float duration, Scene* scene, const Color3B& color);
    std::string getDescription() const override { return "TransitionFade"; }

protected:
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    void start() override;
    bool inSceneOnTop() const override { return _inShown; }

private:
    Color3B _color = Color3B::BLACK;
    LayerColor* _curtain = nullptr;  // a child of the transition
    bool _inShown = false;
};

}  // namespace engine
