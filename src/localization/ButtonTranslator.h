// A picture that carries words: shows the current language's version of itself from
// "TransltableUIs/<language>/...", chosen by the object's name:
//   a name with "music" or "sound": the switch's On or Off picture, by the saved switch;
//   a name with "-": its parts as folders ("Settings-Back" -> Settings/Back);
//   else a gameplay picture ("Gameplay/<name>").
#pragma once
#include <string>

#include "platform/core/GameComponent.h"

class ButtonTranslator : public eng::Component {
public:
    // The world map's area-unlock button: shows Unlocked or Locked instead.
    bool manualUpdate = false;

    // Shows the picture for the saved language now.
    void UpdateLanguage();
    // The area-unlock variant: marks this picture as that button and shows it.
    void UpdateButton();

    // The picture resource path UpdateLanguage shows for an object name, a language and the
    // two saved switches (not for the area-unlock button).
    static std::string PicturePath(const std::string& objectName, const std::string& language, bool musicOn, bool soundOn);

    void onEnable() override;

private:
    void show(const std::string& path);
};
