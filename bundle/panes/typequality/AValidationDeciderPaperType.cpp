/*
 * Lets a change of media type go on without a question unless the solution contains the duplex
 * setting; then a caution alert with two buttons decides, and only its OK button counts as
 * consent.
 */
#include "panes/typequality/AValidationDeciderPaperType.h"

#include "job/SettingKeys.h"
#include "plugin/MessageBox.h"
#include "plugin/Texts.h"

bool AValidationDeciderPaperType::Decide(const ASolution& solution) {
    if (!solution.contains(Setting::kDuplex.CodeName())) return true;

    const AQVString title = Localized("Invalid paper type selection.");
    const AQVString message = Localized(
        "The paper type you have selected does not support two sided printing. Continuing shall turn off two sided "
        "printing. Do you wish to continue?");
    return MessageBox::DisplayMessage(&title, &message, kAlertCautionAlert,
                                      MessageBox::kOKButton | MessageBox::kCancelButton) == kAlertStdAlertOKButton;
}
