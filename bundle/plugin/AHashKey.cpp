/*
 * Rejects a null or empty key before hashing it, as StringHash must be given real text; the public
 * constructor and ForNewEntry differ only in the error message.
 */
#include "plugin/AHashKey.h"

#include "support/Exceptions.h"
#include "support/Runtime.h"

AHashKey::AHashKey(const char* key) : AHashKey(key, "Empty key passed to 'AHashKey::AHashKey()'") {}

AHashKey AHashKey::ForNewEntry(const char* key) {
    return {key, "Empty key passed to copy-constructor 'AHashKey::AHashKey()'"};
}

AHashKey::AHashKey(const char* key, const char* textIfEmpty) : fKey(key) {
    if (!key || *key == '\0') throw AQVBadParameterException(textIfEmpty);
    fHash = StringHash(key);
}
