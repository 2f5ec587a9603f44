#pragma once

// The About box: the program's name and version and two live links, one that writes an e-mail
// to the support address and one that opens the page offering updates.

#include "app/hyperlink.h"
#include "platform/dialog.h"

class CAppBase;

class CAboutDialog : public platform::Dialog {
  public:
    // `application` is borrowed and must outlive the dialog; `owner` may be none.
    CAboutDialog(const CAppBase& application, platform::Window* owner);

    const CHyperLink& supportLink() const { return supportLink_; }
    const CHyperLink& updateLink() const { return updateLink_; }

  protected:
    bool OnInitDialog() override;

  private:
    CHyperLink supportLink_;
    CHyperLink updateLink_;
    const CAppBase& application_;
};
