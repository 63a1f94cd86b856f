// What a person does in the fax settings of tavik-host fax beyond the
// recipients, played through the settings model's events as the document
// sheets raise them: the fax passcode typed (--passcode, answered as
// prompts are: TAVIK_PROMPT_ANSWERS or the terminal, echo off), the
// selected cover-sheet watermark removed (--remove-watermark), its preview
// drawn into a white memory DC of 300 x 400 pixels and written as a PNG
// file (--preview FILE.png), and the settings' OK (event 21156).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class DataModelManager;
class LanFaxVerticalFeature;

struct FaxDialogSteps {
    bool passcode = false;
    bool removeWatermark = false;
    std::string previewPath;
};

// Takes the option at arguments[i] when it is one of the steps' (i then on
// its last word); false otherwise. A missing value: true, with the reason
// in error.
bool TakeFaxDialogOption(const std::vector<std::string>& arguments, std::size_t& i, FaxDialogSteps& steps,
                         std::string& error);

// The steps, in the order above, before the recipients; false with a
// one-line reason when one cannot be done.
bool RunFaxDialogSteps(DataModelManager& model, const FaxDialogSteps& steps, std::string& reason);

// The fax settings' OK through the model.
void ConfirmFaxDialog(DataModelManager& model);

// What the settings show afterwards, a line each: "cover-watermark VALUE",
// "cover-watermarks ID...", "fax-passcode ENCRYPTION" or "fax-passcode
// none", and "box TEXT" for each message box shown.
std::vector<std::string> DescribeFaxDialog(DataModelManager& model, LanFaxVerticalFeature& fax);
