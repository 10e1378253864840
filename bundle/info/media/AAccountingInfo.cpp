/*
 * Reads and writes the job's account as a string: an empty value reads as an empty string, and a
 * new id goes in under the code name "from-user".
 */
#include "info/media/AAccountingInfo.h"

bool AAccountingInfo::AccountIdSupported() const { return IsSettingOffered(Setting::kAccount); }

AQVString AAccountingInfo::GetAccountId() const {
    const AVariant id = Read(Setting::kAccount).GetValue();
    return id.IsEmpty() ? AQVString() : variant_cast<AQVString>(id);
}

void AAccountingInfo::SetAccountId(const AQVString& id) {
    AValueContainerType account = Read(Setting::kAccount);
    account.SetCodeName("from-user");
    account.SetValue(AVariant(id));
    AValidationDeciderYes yes;
    Change(Setting::kAccount, account, yes, false);
}
