// Copies of settings trees taken before an operation that can fail half-way,
// such as an import whose data turns out bad after some of it was written:
// Restore puts every kept tree back as it was. Transactions cannot do this
// alone, since they record only transactable settings of the current
// settings, and only while recording is on.
#pragma once

#include <memory>
#include <vector>

class AttributeValue;
class Settings;

class SettingsRollback {
public:
    SettingsRollback();
    explicit SettingsRollback(Settings& settings);
    SettingsRollback(const SettingsRollback&) = delete;
    SettingsRollback& operator=(const SettingsRollback&) = delete;
    ~SettingsRollback();

    // Keeps a copy of the settings' tree as it is now; settings kept before
    // keep their first copy.
    void Keep(Settings& settings);
    // Every kept tree gets its copy back. The feature list caches are
    // emptied, since they described what the failed operation wrote; they
    // are filled again from the trees when next asked. A tree's listener of
    // its lists of features hears of it, for what it keeps of them.
    void Restore();

private:
    struct Kept {
        Settings* settings;  // not owned
        std::unique_ptr<AttributeValue> root;
    };
    std::vector<Kept> m_kept;
};
