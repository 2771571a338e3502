/*
 * Binds each stored key to a global variable through one table, which loading, saving and the key
 * list all walk in the same order. Loading converts text into the variable's type, and saving
 * hands the typed value back to the store.
 */
#include "platform/vb/Conversions.h"
#include "platform/vb/Settings.h"
#include "shell/basMain.h"

// The persisted settings: one text value per key in the store of the
// application "TARVO", section "Settings"; read once by the main window's load
// and written once by a confirmed quit.
namespace basMain {

namespace {

const QString kApp = QStringLiteral("TARVO");
const QString kSection = QStringLiteral("Settings");

// Exactly one of the two pointers is set; it selects the conversion on loading and the value type
// on saving.
struct Key {
    const char* name;
    float* single;     // a single-precision setting, or
    int16_t* integer;  // a 16-bit integer setting
    const char* fallback;
};

const std::vector<Key>& keys() {
    // The four window keys must stay first, because Settings_Save recognises them by position.
    static const std::vector<Key> k = {
        {"MainLeft", &MainLeft, nullptr, "1000"},    {"MainTop", &MainTop, nullptr, "1000"},
        {"MainWidth", &MainWidth, nullptr, "7000"},  {"MainHeight", &MainHeight, nullptr, "6500"},
        {"intConv", nullptr, &intConv, "1"},         {"intRelat", nullptr, &intRelat, "0"},
        {"intSkip", nullptr, &intSkip, "0"},         {"intZJQF", nullptr, &intZJQF, "0"},
        {"intIsOne", nullptr, &intIsOne, "0"},       {"intKeyMode", nullptr, &intKeyMode, "0"},
        {"intSumClass", nullptr, &intSumClass, "0"}, {"sngCLRate", &sngCLRate, nullptr, "3"},
        {"sngJXRate", &sngJXRate, nullptr, "1"},     {"intKey999", nullptr, &intKey999, "1"},
        {"TopMargin", &TopMargin, nullptr, "1"},     {"BottomMargin", &BottomMargin, nullptr, "1"},
        {"LeftMargin", &LeftMargin, nullptr, "1"},   {"RightMargin", &RightMargin, nullptr, "1"},
        {"PaperSize", nullptr, &PaperSize, "0"},
    };
    return k;
}

}  // namespace

const std::vector<QString>& Settings_Keys() {
    static const std::vector<QString> names = [] {
        std::vector<QString> n;
        for (const Key& k : keys()) n.push_back(QString::fromLatin1(k.name));
        return n;
    }();
    return names;
}

// Values are assigned one by one: if a conversion raises, the earlier keys keep their new values
// and the later ones are untouched.
void Settings_Load() {
    for (const Key& k : keys()) {
        const QString text =
            vb::GetSetting(kApp, kSection, QString::fromLatin1(k.name), QString::fromLatin1(k.fallback));
        const platform::Variant value(text);
        if (k.single)
            *k.single = vb::CSng(value);
        else
            *k.integer = vb::CInt(value);
    }
    // Not a stored setting: it starts at 0 after every complete load.
    intJX = 0;
}

void Settings_Save(bool windowKeys) {
    int index = 0;
    for (const Key& k : keys()) {
        // Positions 0 to 3 are the window keys; when they are skipped, 15 of the 19 keys are
        // written and the stored window position and size stay as they were.
        if (index++ < 4 && !windowKeys) continue;
        const platform::Variant value = k.single ? platform::Variant(*k.single) : platform::Variant(*k.integer);
        vb::SaveSetting(kApp, kSection, QString::fromLatin1(k.name), value);
    }
}

}  // namespace basMain
