// The set quiz's data: "images/duet/" with its background, heading and the six sets "Set 1" to
// "Set 6" (farm animals, fruit, vehicles, food, toys, nature), each of twelve pictures, their small
// copies and "ans.txt".
#include <cstdio>

#include "data_quiz_art.h"
#include "gen.h"

namespace {

using namespace art;

// One picture of a set: the answer text and the emoji drawn for it.
struct Entry {
    const char* answer;
    const char* emoji;
};

// Each entry gets scenes[i % scenes.size()]. One scene applies to all twelve entries, four scenes
// cycle, and twelve give one each. Example: fruit entry 5 gets 5 % 4 = 1, Mint. The scene list
// must not be empty. Each emoji is drawn at 220.
std::vector<Shot> theme(const std::vector<Entry>& entries, std::vector<Scene> scenes) {
    std::vector<Shot> shots;
    for (size_t i = 0; i < entries.size(); ++i)
        shots.push_back(Shot{entries[i].answer, scenes[i % scenes.size()], one(entries[i].emoji, 220), nullptr});
    return shots;
}

// Six sets of twelve, in order. Index i is written to "Set i+1".
std::vector<std::vector<Shot>> sets() {
    return {
        theme({{"Cow", "🐄"}, {"Pig", "🐖"}, {"Sheep", "🐑"}, {"Horse", "🐎"}, {"Hen", "🐔"}, {"Duck", "🦆"},
               {"Goat", "🐐"}, {"Rabbit", "🐇"}, {"Tractor", "🚜"}, {"Cat", "🐈"}, {"Dog", "🐕"}, {"Donkey", "🫏"}},
              {Scene::Grass}),
        theme({{"Apple", "🍎"}, {"Banana", "🍌"}, {"Grapes", "🍇"}, {"Orange", "🍊"}, {"Pear", "🍐"},
               {"Cherries", "🍒"}, {"Strawberry", "🍓"}, {"Lemon", "🍋"}, {"Pineapple", "🍍"},
               {"Watermelon", "🍉"}, {"Peach", "🍑"}, {"Kiwi", "🥝"}},
              {Scene::Warm, Scene::Mint, Scene::Pink, Scene::Cool}),
        theme({{"Car", "🚗"}, {"Bus", "🚌"}, {"Train", "🚂"}, {"Aeroplane", "✈️"}, {"Boat", "⛵"},
               {"Bicycle", "🚲"}, {"Fire engine", "🚒"}, {"Helicopter", "🚁"}, {"Rocket", "🚀"}, {"Taxi", "🚕"},
               {"Ambulance", "🚑"}, {"Lorry", "🚚"}},
              {Scene::Sky, Scene::Sky, Scene::Grass, Scene::Sky, Scene::Sea, Scene::Grass, Scene::Sky, Scene::Sky,
               Scene::Night, Scene::Sky, Scene::Sky, Scene::Grass}),
        theme({{"Pizza", "🍕"}, {"Cake", "🎂"}, {"Bread", "🍞"}, {"Cheese", "🧀"}, {"Ice cream", "🍦"},
               {"Egg", "🥚"}, {"Carrot", "🥕"}, {"Sandwich", "🥪"}, {"Biscuit", "🍪"}, {"Chips", "🍟"},
               {"Milk", "🥛"}, {"Honey", "🍯"}},
              {Scene::Warm, Scene::Pink, Scene::Cool, Scene::Mint}),
        theme({{"Teddy bear", "🧸"}, {"Ball", "⚽"}, {"Kite", "🪁"}, {"Balloon", "🎈"}, {"Drum", "🥁"},
               {"Yo-yo", "🪀"}, {"Book", "📖"}, {"Crayon", "🖍️"}, {"Umbrella", "☂️"}, {"Clock", "⏰"},
               {"Guitar", "🎸"}, {"Present", "🎁"}},
              {Scene::Pink, Scene::Cool, Scene::Mint, Scene::Warm}),
        theme({{"Sun", "☀️"}, {"Moon", "🌙"}, {"Star", "⭐"}, {"Rainbow", "🌈"}, {"Cloud", "☁️"},
               {"Snowman", "⛄"}, {"Sunflower", "🌻"}, {"Tree", "🌳"}, {"Leaf", "🍁"}, {"Mushroom", "🍄"},
               {"Rain", "🌧️"}, {"Butterfly", "🦋"}},
              {Scene::Sky, Scene::Night, Scene::Night, Scene::Sky, Scene::Cool, Scene::Snow, Scene::Grass,
               Scene::Grass, Scene::Warm, Scene::Grass, Scene::Cool, Scene::Mint}),
    };
}

}  // namespace

DATA_MODULE(duet) {
    const std::string base = root + "images/duet/";
    // faults() is cleared before any drawing and read only after every set is written. Each string
    // it holds is reported at the end.
    faults().clear();
    bool ok = true;
    // The background is saved as a JPEG at quality 92.
    Picture bgd = program_background(gen::rgb(20, 130, 130), gen::rgb(30, 80, 150), gen::rgb(255, 250, 200), 23);
    ok = gen::save_jpg(base + "bgd.jpg", bgd, 92) && ok;
    Picture head = heading("Picture Sets", 780, 150, 76, "⭐", "🎨");
    // The heading is flattened for masking before it is saved as a PNG.
    gen::flatten_for_mask(head);
    ok = gen::save_png(base + "head.png", head) && ok;
    auto all = sets();
    for (size_t i = 0; i < all.size(); ++i) {
        for (const Shot& s : all[i])
            if (!fits_box(s.answer, 22)) {
                std::fprintf(stderr, "make_data: the answer \"%s\" of Set %zu is wider than its box\n",
                             s.answer.c_str(), i + 1);
                ok = false;
            }
        ok = write_set(base + "Set " + std::to_string(i + 1) + "/", all[i]) && ok;
    }
    // Each string in faults() is reported as an emoji the font could not draw, and each one fails
    // the module.
    for (const std::string& e : faults()) {
        std::fprintf(stderr, "make_data: the emoji font has no picture for %s\n", e.c_str());
        ok = false;
    }
    return ok;
}
