/*
 * Passes the owner window and the parameters to the one presenter the process holds, and does
 * nothing while none is set.
 */
#include "viewkit/aboutbox.h"

namespace {

AboutBox::Presenter& AboutBoxPresenter()
{
    static AboutBox::Presenter presenter;
    return presenter;
}

}  // namespace

void AboutBox::SetPresenter(Presenter presenter)
{
    AboutBoxPresenter() = std::move(presenter);
}

void AboutBox::Display(const _AboutBoxParameters& parameters)
{
    if (AboutBoxPresenter()) {
        AboutBoxPresenter()(m_hOwner, parameters);
    }
}
