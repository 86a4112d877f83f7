/*
 * Plays a change of scene by wrapping the old and the new scene in a third one. onEnter() enters
 * the new scene and calls start(), whose actions end in finish(). That puts both scenes back in
 * place and asks the director to replace the transition with the new scene. When the transition
 * exits, the old scene gets its exit and cleanup and the new one its last enter hook.
 */
#include "engine/scene/Transition.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {

TransitionScene::~TransitionScene() = default;

bool TransitionScene::init(float duration, Scene* scene) {
    if (!Scene::init() || !scene) return false;
    _duration = duration;
    _in = scene;
    // The old scene is picked here, so a transition must be created while that scene is still the
    // running one.
    _out = Director::getInstance()->getRunningScene();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (_out) _out->onExitTransitionDidStart();
    _in->onEnter();
    start();
}

void TransitionScene::finish() {
    // A slide leaves the old scene shifted by a window height; without the reset it would keep
    // that offset if shown again.
    if (_out) {
        _out->setPosition(Vec2::ZERO);
        _out->setVisible(true);
    }
    _in->setPosition(Vec2::ZERO);
    _in->setVisible(true);
    Director::getInstance()->replaceScene(_in);
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (_out) {
        // The two scenes are held by pointer and not added as children, so their hooks are called
        // by hand.
        _out->onExit();
        _out->cleanup();
    }
    _in->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    // The new scene lives on; only the transition's own work stops.
    stopAllActions();
    unscheduleAllCallbacks();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                            const DrawState& parent) {
    Scene* below = inSceneOnTop() ? _out : _in;
    Scene* above = inSceneOnTop() ? _in : _out;
    if (below) below->visit(renderer, parentToWorld, parent);
    if (above) above->visit(renderer, parentToWorld, parent);
    // Comes last so that the transition's own children, such as the fade's curtain, are drawn over
    // both scenes.
    Scene::visit(renderer, parentToWorld, parent);
}

TransitionSlideInT* TransitionSlideInT::create(float duration, Scene* scene) {
    return engine::create<TransitionSlideInT>(duration, scene);
}

TransitionSlideInB* TransitionSlideInB::create(float duration, Scene* scene) {
    return engine::create<TransitionSlideInB>(duration, scene);
}

void TransitionSlideInT::start() {
    // With a height of 600, the new scene starts at y = 600 and the old one moves to -600. A
    // direction of -1 swaps the signs, so both move up.
    float height = Director::getInstance()->getWinSize().height * direction();
    _in->setPosition(0, height);
    _in->runAction(MoveTo::create(_duration, Vec2::ZERO));
    if (_out) _out->runAction(MoveTo::create(_duration, Vec2(0, -height)));
    runAction(
        Sequence::create({DelayTime::create(_duration), CallFunc::create([this] { finish(); })}));
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return engine::create<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    _color = color;
    return TransitionScene::init(duration, scene);
}

void TransitionFade::start() {
    Size win = Director::getInstance()->getWinSize();
    // Starts fully transparent and covers the whole window.
    _curtain = LayerColor::create(Color4B(_color, 0), win.width, win.height);
    addChild(_curtain);
    float half = _duration / 2;
    // The scenes change places at half time, when the curtain is opaque and hides the switch: a
    // duration of 1 fades in for 0.5 and out for 0.5.
    _curtain->runAction(Sequence::create({
        FadeIn::create(half),
        CallFunc::create([this] { _inShown = true; }),
        FadeOut::create(half),
        CallFunc::create([this] { finish(); }),
    }));
}

}  // namespace engine
