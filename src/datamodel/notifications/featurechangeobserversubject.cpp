#include "datamodel/notifications/featurechangeobserversubject.h"

#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "toolbelt/formatstring.h"

using namespace DataModelIds;

namespace {

// Only this class makes subjects of the feature-change type, so the type
// alone tells the class: every sent change is matched against every
// wildcard registration, which a dynamic cast made costly.
const FeatureChangeObserverSubject* AsFeatureChangeSubject(const IObserverSubject& subject)
{
    if (subject.GetIObserverSubjectType() != IObserverSubject::IOSET_FEATURECHANGE) {
        return nullptr;
    }
    return static_cast<const FeatureChangeObserverSubject*>(&subject);
}

SettingIdentifier StoredSetting(const SettingIdentifier& setting)
{
    return setting.IsCapabilityIdentifier() ? setting.GetFeatureIdWithContextFromCapability() : setting;
}

SettingIdentifier StoredSetting(SettingIdentifier&& setting)
{
    if (setting.IsCapabilityIdentifier()) {
        return setting.GetFeatureIdWithContextFromCapability();
    }
    return std::move(setting);
}

// The match classes: one for each concrete settings instance and concrete
// change kind, folded into the 64 bits, so that classes that share a bit
// only filter less.
constexpr int kConcreteChangeKinds = 12;
constexpr int kConcreteSettingsInstances = 7;

// The position of a concrete change kind, -1 for a wildcard or a number
// without an enumerator.
int ConcreteChangeKindIndex(FeatureChangeEnum kind)
{
    if (kind >= FEAT_CHANGE_STATE_CHANGED && kind <= FEAT_CHANGE_USER_DEFINABLE_FEATURES_CHANGED) {
        return kind - FEAT_CHANGE_STATE_CHANGED;
    }
    return kind == FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED ? kConcreteChangeKinds - 1 : -1;
}

int ConcreteSettingsInstanceIndex(SettingsEnum instance)
{
    return instance >= SETTINGS_CURRENT && instance <= SETTINGS_TEMP ? instance - SETTINGS_CURRENT : -1;
}

std::uint64_t MatchClass(int instanceIndex, int kindIndex)
{
    return std::uint64_t{1} << ((instanceIndex * kConcreteChangeKinds + kindIndex) % 64);
}

// The classes of every sent subject that `kind` and `instance` match with
// their wildcards on the registered side; all classes for a part that is
// neither concrete nor a wildcard.
std::uint64_t RegisteredMatchClasses(SettingsEnum instance, FeatureChangeEnum kind)
{
    const int instanceIndex = ConcreteSettingsInstanceIndex(instance);
    const int kindIndex = ConcreteChangeKindIndex(kind);
    const bool anyInstance = instance == SETTINGS_ANY;
    const bool anyKind = kind == FEAT_CHANGE_ANY || kind == FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED;
    if ((instanceIndex < 0 && !anyInstance) || (kindIndex < 0 && !anyKind)) {
        return IObserverSubject::kAllMatchClasses;
    }
    const int parentIndex = ConcreteChangeKindIndex(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED);
    std::uint64_t classes = 0;
    for (int i = 0; i < kConcreteSettingsInstances; ++i) {
        if (!anyInstance && i != instanceIndex) {
            continue;
        }
        for (int k = 0; k < kConcreteChangeKinds; ++k) {
            const bool kindMatches = kind == FEAT_CHANGE_ANY ||
                                     (kind == FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED && k != parentIndex) ||
                                     k == kindIndex;
            if (kindMatches) {
                classes |= MatchClass(i, k);
            }
        }
    }
    return classes;
}

// The class of a sent subject: a wildcard or unknown part on the sent side
// is matched by equality alone, so such a subject stands in every class.
std::uint64_t SentMatchClasses(SettingsEnum instance, FeatureChangeEnum kind)
{
    const int instanceIndex = ConcreteSettingsInstanceIndex(instance);
    const int kindIndex = ConcreteChangeKindIndex(kind);
    if (instanceIndex < 0 || kindIndex < 0) {
        return IObserverSubject::kAllMatchClasses;
    }
    return MatchClass(instanceIndex, kindIndex);
}

}  // namespace

FeatureChangeObserverSubject::FeatureChangeObserverSubject(const SettingsInstanceId& instance,
                                                           const SettingIdentifier& setting,
                                                           const FeatureChangeId& changeKind)
    : IObserverSubject(IOSET_FEATURECHANGE, false),
      m_setting(StoredSetting(setting)),
      m_changeKind(changeKind),
      m_instance(instance)
{
    Normalise(setting.GetCapabilityType());
}

FeatureChangeObserverSubject::FeatureChangeObserverSubject(const SettingsInstanceId& instance,
                                                           SettingIdentifier&& setting,
                                                           const FeatureChangeId& changeKind)
    : IObserverSubject(IOSET_FEATURECHANGE, false), m_changeKind(changeKind), m_instance(instance)
{
    const CapabilityTypeEnum capabilityType = setting.GetCapabilityType();
    m_setting = StoredSetting(std::move(setting));
    Normalise(capabilityType);
}

void FeatureChangeObserverSubject::Normalise(CapabilityTypeEnum capabilityType)
{
    if (m_changeKind == FEAT_CHANGE_VALUE_CHANGED) {
        switch (capabilityType) {
            case CAPTYPE_SUPPORTED_FEATURES:
                m_changeKind = FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED;
                break;
            case CAPTYPE_REQUIRED_FEATURES:
                m_changeKind = FEAT_CHANGE_REQUIRED_FEATURES_CHANGED;
                break;
            case CAPTYPE_USER_DEFINABLE:
                m_changeKind = FEAT_CHANGE_USER_DEFINABLE_FEATURES_CHANGED;
                break;
            default:
                break;
        }
    }
    const FeatureChangeEnum kind = m_changeKind.GetFeatureChangeEnum();
    const SettingsEnum instance = m_instance.GetSettingsEnum();
    const bool hasWildcards = instance == SETTINGS_ANY || kind == FEAT_CHANGE_ANY ||
                              kind == FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED || m_setting.ContainsWildcards();
    SetHasWildcards(hasWildcards);
    // A subject may be sent or registered; only a registration with
    // wildcards is matched by them, and a subject without them matches
    // in its own class.
    SetMatchClasses(hasWildcards ? RegisteredMatchClasses(instance, kind) : SentMatchClasses(instance, kind));
    // A path that ends in a concrete feature is matched only by a path
    // ending in the same feature; one ending in an item or a wildcard, or
    // none, asks for no leaf. Sent, a path ending in an item or empty
    // stands in a leaf no feature has, so only such registrations match it.
    bool concreteLeaf = false;
    const std::uint32_t leaf = m_setting.GetLastPositionFeature(concreteLeaf);
    SetLeaves(leaf, concreteLeaf ? leaf : kAnyLeaf);
    m_hashValue = CalculateHashValue(m_instance, m_setting, m_changeKind);
}

// One step of the Park-Miller minimal standard generator (Schrage's method)
// over the three parts, so that neighbouring kinds and instances spread.
std::uint32_t FeatureChangeObserverSubject::CalculateHashValue(const SettingsInstanceId& instance,
                                                              const SettingIdentifier& setting,
                                                              const FeatureChangeId& changeKind)
{
    const std::uint32_t sum = changeKind.GetValueForChecksum() * 0x3400u + instance.GetValueForChecksum() * 0x1C00u +
                              setting.GetSettingIdWithContextChecksum();
    const std::int32_t k = static_cast<std::int32_t>(sum);
    const std::int32_t q = k / 127773;
    const std::int32_t r = k % 127773;
    std::int32_t h = 16807 * r - 2836 * q;  // cannot overflow: |r| < 127773, |q| <= 16807
    if (h < 0) {
        h += 2147483647;
    }
    return static_cast<std::uint32_t>(h);
}

void* FeatureChangeObserverSubject::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_FEATURECHANGEOBSERVERSUBJECT, size);
}

void FeatureChangeObserverSubject::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_FEATURECHANGEOBSERVERSUBJECT, block, size);
}

bool FeatureChangeObserverSubject::IsEqual(const IObserverSubject& other) const
{
    const FeatureChangeObserverSubject* change = AsFeatureChangeSubject(other);
    return change != nullptr && m_hashValue == change->m_hashValue && m_changeKind == change->m_changeKind &&
           m_instance == change->m_instance && m_setting == change->m_setting;
}

bool FeatureChangeObserverSubject::IsEqualWithWildcards(const IObserverSubject& other) const
{
    const FeatureChangeObserverSubject* change = AsFeatureChangeSubject(other);
    return change != nullptr && m_changeKind.IsEqualWithWildcards(change->m_changeKind) &&
           m_instance.IsEqualWithWildcards(change->m_instance) && m_setting.IsEqualWithWildcards(change->m_setting);
}

bool FeatureChangeObserverSubject::IsEqualWithWildcardsOnlyOnRight(const IObserverSubject& other) const
{
    const FeatureChangeObserverSubject* change = AsFeatureChangeSubject(other);
    return change != nullptr && m_changeKind.IsEqualWithWildcardsOnlyOnRight(change->m_changeKind) &&
           m_instance.IsEqualWithWildcardsOnlyOnRight(change->m_instance) &&
           m_setting.IsEqualWithWildcardsOnlyOnRight(change->m_setting);
}

bool FeatureChangeObserverSubject::LessThan(const IObserverSubject& other) const
{
    const FeatureChangeObserverSubject* change = AsFeatureChangeSubject(other);
    if (change == nullptr) {
        return GetIObserverSubjectType() < other.GetIObserverSubjectType();
    }
    if (m_hashValue != change->m_hashValue) {
        return m_hashValue < change->m_hashValue;
    }
    if (!(m_instance == change->m_instance)) {
        return m_instance < change->m_instance;
    }
    if (!(m_changeKind == change->m_changeKind)) {
        return m_changeKind < change->m_changeKind;
    }
    return m_setting < change->m_setting;
}

std::unique_ptr<IObserverSubject> FeatureChangeObserverSubject::Clone() const
{
    return std::unique_ptr<IObserverSubject>(new FeatureChangeObserverSubject(*this));
}

CXString FeatureChangeObserverSubject::GetDumpDisplayString(bool verbose) const
{
    return TavikUtilities::formatString("FeatureChangeObserverSubject: %s | %s | %s",
                                        m_instance.GetEnumDebugDisplayString(),
                                        m_changeKind.GetDumpDisplayString(verbose),
                                        m_setting.GetDumpDisplayString(true, false, false));
}
