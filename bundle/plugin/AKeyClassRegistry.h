// A process-wide registry that creates the objects of one interface by a text key.
//
// A class registers itself with one static object in its source file, and is removed when the bundle is unloaded:
//
//     ACRControl::AClassFactory<ACheckBoxControl> gFactory("chbx");
//
// It needs a default constructor, and an `Init(ConstructParam*)` that may call its virtual operations.
#pragma once

#include <map>
#include <string>

#include "plugin/AHashKey.h"
#include "plugin/Creatable.h"
#include "support/Exceptions.h"

template <class Interface, class ConstructParam>
class AKeyClassRegistry {
public:
    class KeyClassFactoryProtocol {
    public:
        enum class UnregisterMode { kEraseEntry, kMarkOnly };

        KeyClassFactoryProtocol(const KeyClassFactoryProtocol&) = delete;
        KeyClassFactoryProtocol& operator=(const KeyClassFactoryProtocol&) = delete;
        virtual ~KeyClassFactoryProtocol() { Unregister(UnregisterMode::kEraseEntry); }

        virtual ACreatableRef<Interface> Create(ConstructParam* param) const = 0;
        const char* GetKey() const { return fKey; }

        // Erases the key's entry even when a later factory has taken it.
        void Unregister(UnregisterMode mode) noexcept {
            if (!std::exchange(fRegistered, false) || mode == UnregisterMode::kMarkOnly) return;
            DiscardingAll([this] {
                const ALightLockThreadsModel lock(GetRegistryLock());
                GetFactoryContainer().erase(AHashKey(fKey));
            });
        }

    protected:
        explicit KeyClassFactoryProtocol(const char* key) : fKey(key) {}

        // The last registration of a key wins.
        void Register() {
            const ALightLockThreadsModel lock(GetRegistryLock());
            GetFactoryContainer()[AHashKey::ForNewEntry(fKey)] = this;
            fRegistered = true;
        }

    private:
        bool fRegistered = false;
        const char* fKey;
    };

    template <class T>
    class AClassFactory final : public KeyClassFactoryProtocol {
    public:
        // `key` is a literal.
        explicit AClassFactory(const char* key) : KeyClassFactoryProtocol(key) { this->Register(); }

        ACreatableRef<Interface> Create(ConstructParam* param) const override {
            auto object = ACreatableRef<T>::Adopt(new T);
            object->Init(param);
            return object;
        }
    };

    // Raises AQVBadParameterException for an empty key, as creating does.
    static bool IsRegistered(const char* key) {
        const ALightLockThreadsModel lock(GetRegistryLock());
        return GetFactoryContainer().contains(AHashKey(key));
    }

protected:
    // Every AQVNotFoundException, also one from the new object's Init, becomes "<place> - not registered: <key>".
    static ACreatableRef<Interface> CreateByKey(const char* key, ConstructParam* param, const char* place) {
        try {
            return FindFactory(key).Create(param);
        } catch (const AQVNotFoundException&) {
            throw AQVNotFoundException(std::string(place) + " - not registered: " + key);
        }
    }

private:
    struct AFactoryContainer : std::map<AHashKey, KeyClassFactoryProtocol*> {
        ~AFactoryContainer() {
            for (auto& [key, factory] : *this) factory->Unregister(KeyClassFactoryProtocol::UnregisterMode::kMarkOnly);
        }
    };

    static UInt32* GetRegistryLock() {
        static UInt32 lockWord = 0;
        return &lockWord;
    }

    // Made on first use, as the factories' static initialisers run in no particular order.
    static AFactoryContainer& GetFactoryContainer() {
        static AFactoryContainer container;
        return container;
    }

    // The lock is left before the factory runs: an object may create others of the same registry.
    static const KeyClassFactoryProtocol& FindFactory(const char* key) {
        const ALightLockThreadsModel lock(GetRegistryLock());
        const auto& factories = GetFactoryContainer();
        const auto entry = factories.find(AHashKey(key));
        if (entry == factories.end()) throw AQVNotFoundException("No requested Class Factory");
        return *entry->second;
    }
};
