#include "app/RoomLinks.h"

#include "content/AnimalsManager.h"
#include "core/Navigation.h"
#include "core/SoundManager.h"
#include "screens/home/HomeScene.h"

namespace Game {

void linkRooms() {
    Navigation::setHomeSceneFactory([] { return HomeScene::createScene(false); });
    SoundManager::setAnimalSoundSource([] { return AnimalsManager::shared()->getAnimalSounds(); });
}

}  // namespace Game
