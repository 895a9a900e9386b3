/*
 * Drives the "New Deal" tab. It places a customer frame, two guarantor slots and the product, plan
 * and calculator frames with the action buttons on a scrolling page. A search that finds one party
 * chooses it at once; several matches open a SearchPopup, and activeSearch_ (0 customer, 1 or 2
 * guarantor) routes the popup's choice. Focus then moves from the customer to guarantor 1,
 * guarantor 2 and the dealer. deal_, editing_ and locked_ record whether a saved deal is shown and
 * select which rights apply. Clear resets them and reloads the form defaults, and OpenDeal fills
 * the form from a stored deal. Save and Delete emit dealsChanged when they succeed.
 */
#include "deals/NewDealTab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/Session.h"
#include "common/TextNumbers.h"
#include "deals/Agreement.h"
#include "deals/AgreementPicture.h"
#include "deals/CalculatorsFrame.h"
#include "deals/CustomerFrame.h"
#include "deals/DealDelete.h"
#include "deals/DealEdit.h"
#include "deals/DealParties.h"
#include "deals/DealRights.h"
#include "deals/DealStatus.h"
#include "deals/GuarantorSlot.h"
#include "deals/PlanFrame.h"
#include "deals/ProductFrame.h"
#include "deals/SearchPopup.h"
#include "deals/frmAffirm.h"
#include "masterdata/FormParts.h"
#include "reports/ReportPreview.h"
#include "widgets/Messages.h"
#include "widgets/PictureBox.h"

namespace vantora {

NewDealTab::NewDealTab(AppContext& ctx, QWidget* parent) : DealTab(ctx, parent) {
    setObjectName(QStringLiteral("tabNewDeal"));
    // The page has no parent until the scroll area takes it with setWidget.
    auto* page = new QWidget;
    customer_ = new CustomerFrame(page);
    auto* guarantors = new QGroupBox(QStringLiteral("Guarantors Information"), page);
    guarantors->setObjectName(QStringLiteral("fraGuarantors"));
    guarantor1_ = new GuarantorSlot(1, guarantors);
    guarantor2_ = new GuarantorSlot(2, guarantors);
    auto* pair = new QHBoxLayout(guarantors);
    pair->addWidget(guarantor1_);
    pair->addWidget(guarantor2_);
    product_ = new ProductFrame(ctx_, page);
    plan_ = new PlanFrame(ctx_, product_->price(), page);
    calculators_ = new CalculatorsFrame(plan_, page);

    auto* actions = new QGroupBox(QStringLiteral("Actions"), page);
    actions->setObjectName(QStringLiteral("fraActions"));
    save_ = FormButton(actions, "cmdSave", "Save");
    clear_ = FormButton(actions, "cmdClear", "Clear");
    delete_ = FormButton(actions, "cmdDel", "Delete");
    print_ = FormButton(actions, "cmdReport", "Print Deal");
    close_ = FormButton(actions, "cmdClose", "Close");
    auto* buttons = new QHBoxLayout(actions);
    for (QPushButton* button : {save_, clear_, delete_, print_, close_}) {
        button->setMinimumHeight(30);
        buttons->addWidget(button);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(customer_);
    left->addWidget(guarantors);
    left->addWidget(calculators_);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(product_, 1);
    right->addWidget(plan_);
    right->addWidget(actions);
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(left, 6);
    columns->addLayout(right, 5);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrNewDeal"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    popup_ = new SearchPopup(page);

    connect(customer_, &CustomerFrame::searchRequested, this, &NewDealTab::SearchCustomer);
    connect(guarantor1_, &GuarantorSlot::searchRequested, this, [this] { SearchGuarantor(1); });
    connect(guarantor2_, &GuarantorSlot::searchRequested, this, [this] { SearchGuarantor(2); });
    connect(popup_, &SearchPopup::chosen, this, &NewDealTab::ChooseFromPopup);
    // Escape sends focus back to the search box of the active search; activeSearch_ 0, 1 or 2
    // indexes this array.
    connect(popup_, &SearchPopup::escaped, this, [this] {
        QLineEdit* boxes[] = {customer_->search(), guarantor1_->search(), guarantor2_->search()};
        boxes[activeSearch_]->setFocus();
    });
    // The Default buttons use the texts loaded into defaults_ by Clear. The customer has its own
    // text, and both guarantors share one.
    connect(customer_, &CustomerFrame::resetRequested, this,
            [this] { customer_->affirmation()->setPlainText(defaults_.customerAffirmation); });
    connect(guarantor1_, &GuarantorSlot::resetRequested, this,
            [this] { guarantor1_->affirmation()->setPlainText(defaults_.guarantorAffirmation); });
    connect(guarantor2_, &GuarantorSlot::resetRequested, this,
            [this] { guarantor2_->affirmation()->setPlainText(defaults_.guarantorAffirmation); });
    // Editor slots 1, 2 and 3 are the customer, guarantor 1 and guarantor 2; EditAffirmation
    // indexes its boxes with slot - 1.
    connect(customer_, &CustomerFrame::editRequested, this, [this] { EditAffirmation(1); });
    connect(guarantor1_, &GuarantorSlot::editRequested, this, [this] { EditAffirmation(2); });
    connect(guarantor2_, &GuarantorSlot::editRequested, this, [this] { EditAffirmation(3); });
    // Every plan change passes the current price and months texts to the calculators.
    connect(plan_, &PlanFrame::planChanged, this, [this] {
        calculators_->FollowPlan(product_->price()->text(), plan_->months()->text());
    });
    connect(save_, &QPushButton::clicked, this, &NewDealTab::Save);
    connect(clear_, &QPushButton::clicked, this, [this] {
        // This clears every tab when the screen listens for that, otherwise just this tab. Focus
        // then goes back to the customer search.
        ClearAllTabs();
        customer_->search()->setFocus();
    });
    connect(delete_, &QPushButton::clicked, this, &NewDealTab::Delete);
    connect(print_, &QPushButton::clicked, this, &NewDealTab::Print);
    connect(close_, &QPushButton::clicked, this, &DealTab::closeRequested);
}

QWidget* NewDealTab::FirstBox() const {
    return customer_->search();
}

void NewDealTab::Clear() {
    // Resetting to no deal, a fresh form, unlocked, with the customer as the active search. The
    // caller must still call ApplyRights, because Clear does not.
    popup_->hide();
    deal_ = 0;
    editing_ = false;
    locked_ = false;
    activeSearch_ = 0;
    for (QLineEdit* box : {customer_->search(), guarantor1_->search(), guarantor2_->search()})
        box->clear();
    customer_->ClearCard();
    guarantor1_->ClearCard();
    guarantor2_->ClearCard();
    customer_->date()->setDate(QDate::currentDate());
    calculators_->Clear();
    // If loading the defaults throws, defaults_ keeps its earlier values, and the number,
    // agreement, product and plan resets inside this block are all skipped.
    Guard(QStringLiteral("Clear"), [this] {
        defaults_ = LoadDealFormDefaults(ctx_.db);
        customer_->dealNumber()->setText(defaults_.dealNumberText);
        customer_->agreement()->setText(defaults_.agreementPrefix);
        product_->Clear();
        plan_->Clear(defaults_.formulas);
    });
    // Outside the Guard, so the affirmations are reset even when the defaults failed to load.
    customer_->affirmation()->setPlainText(defaults_.customerAffirmation);
    guarantor1_->affirmation()->setPlainText(defaults_.guarantorAffirmation);
    guarantor2_->affirmation()->setPlainText(defaults_.guarantorAffirmation);
}

void NewDealTab::ApplyRights() {
    // A fresh form gets the rights for new deals. An opened deal's rights also depend on whether
    // it is locked.
    const DealFormRights r =
        editing_ ? OpenedDealFormRights(ctx_.session, locked_) : FreshDealFormRights(ctx_.session);
    save_->setEnabled(r.save);
    delete_->setEnabled(r.del);
    print_->setEnabled(r.print);
    customer_->SetRights(r.searches, r.affirmations);
    guarantor1_->SetRights(r.searches, r.affirmations);
    guarantor2_->SetRights(r.searches, r.affirmations);
    product_->SetRights(r.partiesAndProduct, r.figures);
    plan_->SetRights(r.partiesAndProduct, r.figures);
    // The agreement's picture can be added to any saved deal shown.
    plan_->agreement()->SetRights(true, true);
}

void NewDealTab::ReloadRights() {
    // Rights are reread from the database only for a logged-in session; they are applied in every
    // case.
    if (ctx_.session.isLoggedIn) {
        try {
            LoadUserRights(ctx_.db, ctx_.session);
        } catch (const DbError&) {
            // The rights already loaded stay in force.
        }
    }
    ApplyRights();
}

void NewDealTab::SearchCustomer() {
    QLineEdit* box = customer_->search();
    // A search box locked for lack of the search right ignores Enter.
    if (box->isReadOnly()) return;
    // The old customer's card, details and status are cleared before searching, so a failed or
    // empty search leaves nothing stale.
    customer_->ClearCard();
    product_->details()->clear();
    product_->status()->clear();
    // Tells the popup's choice to go to the customer.
    activeSearch_ = 0;
    Guard(QStringLiteral("Customer"), [&] {
        product_->ClearInvoice();
        const PartySearch found = SearchDealCustomers(ctx_.db, box->text());
        // No match leaves the cleared fields without a message. Several matches open the popup
        // beside the search box.
        if (found.matches == 1) {
            ChooseCustomer(found.single);
        } else if (found.matches > 1) {
            popup_->Open(ctx_.db, found.grid, box);
        }
    });
}

void NewDealTab::ChooseCustomer(qint64 customer) {
    // Rights are reread first, so a change made to this user's rights takes effect when a customer
    // is chosen.
    ReloadRights();
    // A financed text that does not parse counts as a default Money.
    const Money financedShown = Money::ParseLeading(plan_->financed()->text()).value_or(Money());
    Guard(QStringLiteral("Customer"), [&] {
        const DealCustomerChoice choice =
            ChooseDealCustomer(ctx_.db, ctx_.session, customer, deal_, financedShown);
        // On a refusal the card stays empty and focus does not move.
        if (choice.refusal) {
            Messages::Refuse(this, *choice.refusal);
            return;
        }
        product_->ShowInvoice(*choice.invoice, true);
        if (choice.customer) customer_->ShowCard(*choice.customer);
        // Focus moves on to guarantor 1 only after a successful choice.
        guarantor1_->search()->setFocus();
    });
}

void NewDealTab::SearchGuarantor(int slot) {
    GuarantorSlot* target = slot == 1 ? guarantor1_ : guarantor2_;
    if (target->search()->isReadOnly()) return;
    // Cleared before the blank check, so Enter in a blank second slot also empties that slot.
    target->ClearCard();
    activeSearch_ = slot;
    // The second guarantor may be left out: Enter in his blank box moves on to the dealer.
    if (slot == 2 && target->search()->text().trimmed().isEmpty()) {
        product_->dealer()->setFocus();
        return;
    }
    // A blank first slot is still searched; only slot 2 may be skipped.
    Guard(QStringLiteral("Guarantor"), [&] {
        const PartySearch found = SearchDealGuarantors(ctx_.db, target->search()->text());
        if (found.matches == 1) {
            ChooseGuarantor(slot, found.single);
        } else if (found.matches > 1) {
            popup_->Open(ctx_.db, found.grid, target->search());
        }
    });
}

void NewDealTab::ChooseGuarantor(int slot, qint64 guarantor) {
    GuarantorSlot* target = slot == 1 ? guarantor1_ : guarantor2_;
    Guard(QStringLiteral("Guarantor"), [&] {
        // When no card loads, the slot stays empty.
        if (const auto card = LoadDealGuarantor(ctx_.db, guarantor)) target->ShowCard(*card);
    });
    // Focus moves on even when the guarantor could not be loaded.
    if (slot == 1) {
        guarantor2_->search()->setFocus();
    } else {
        product_->dealer()->setFocus();
    }
}

void NewDealTab::ChooseFromPopup(qint64 number) {
    // Routes the popup's choice by the search that opened it.
    if (activeSearch_ == 0) {
        ChooseCustomer(number);
    } else {
        ChooseGuarantor(activeSearch_, number);
    }
}

void NewDealTab::EditAffirmation(int slot) {
    QPlainTextEdit* boxes[] = {customer_->affirmation(), guarantor1_->affirmation(),
                               guarantor2_->affirmation()};
    // slot must be 1 to 3.
    QPlainTextEdit* box = boxes[slot - 1];
    // The editor gets the slot, the agreement and deal number texts, and the current text.
    // Accepting replaces the box's text; cancelling keeps it.
    frmAffirm editor(slot, customer_->agreement()->text(), customer_->dealNumber()->text(),
                     box->toPlainText(), this);
    if (editor.exec() == QDialog::Accepted) box->setPlainText(editor.text());
}

DealInput NewDealTab::Input() const {
    // Takes a snapshot of the form: most figures are taken as raw text, and a party number is 0
    // when its slot is empty.
    DealInput in;
    in.deal = deal_;
    in.editing = editing_;
    in.date = customer_->date()->date();
    in.customer = customer_->number();
    in.guarantor1 = guarantor1_->number();
    in.guarantor2 = guarantor2_->number();
    in.dealer = product_->dealer()->text();
    in.product = product_->product()->text();
    in.invoice = product_->invoice();
    in.invoiceText = product_->invoiceBox()->currentText();
    in.price = product_->price()->text();
    in.downPayment = plan_->downPayment()->text();
    in.months = plan_->months()->text();
    in.markup = plan_->markup()->text();
    in.formula = plan_->FormulaNumber();
    in.details = product_->details()->toPlainText();
    in.customerAffirmation = customer_->affirmation()->toPlainText();
    in.guarantor1Affirmation = guarantor1_->affirmation()->toPlainText();
    in.guarantor2Affirmation = guarantor2_->affirmation()->toPlainText();
    return in;
}

qint64 NewDealTab::DealShown() const {
    // A saved or opened deal gives deal_. A fresh form gives the number read from the deal number
    // box, which Clear filled from the defaults.
    return deal_ != 0 ? deal_ : LeadingInt(customer_->dealNumber()->text());
}

void NewDealTab::Save() {
    // A blank deal number box first gets the next number from the database.
    if (customer_->dealNumber()->text().trimmed().isEmpty()) {
        Guard(QStringLiteral("Save"), [this] {
            customer_->dealNumber()->setText(DealNumberText(NextDealNumber(ctx_.db)));
        });
    }
    const DealInput in = Input();
    // When Passes reports that validation failed, the save stops before any question is asked.
    if (!Passes(QStringLiteral("Save"), [&] { return ValidateDeal(ctx_.db, ctx_.session, in); }))
        return;
    const Refusal question = DealSaveQuestion();
    if (!Messages::Ask(this, question.title, question.text, true)) return;
    try {
        // SaveDeal returns the deal's number. A refusal or a database error each ends with a
        // message and no dealsChanged.
        ShowSaved(SaveDeal(ctx_.db, ctx_.session, in));
    } catch (const DealRefused& refused) {
        Messages::Refuse(this, refused.refusal());
        return;
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Save"), e.text());
        return;
    }
    // deal_ now holds the saved number, set by ShowSaved.
    StatusNote(this, QStringLiteral("Deal %1 saved").arg(deal_));
    emit dealsChanged();
}

void NewDealTab::ShowSaved(qint64 deal) {
    // deal_ is set first, so DealShown and the status note use the saved number.
    deal_ = deal;
    customer_->dealNumber()->setText(DealNumberText(deal));
    Guard(QStringLiteral("Save"), [&] {
        // The status and the picture folder have separate Guards, so a failure reading the status
        // does not stop the picture target from being set.
        if (const auto saved = LoadDeal(ctx_.db, deal))
            product_->status()->setText(saved->statusText);
    });
    PictureBox* picture = plan_->agreement();
    Guard(QStringLiteral("Save"), [&] {
        picture->SetExportTarget(AgreementPictureFolder(), AgreementPictureName(ctx_.db, deal));
    });
    // Outside the Guard, so the picture gets its record even when the export target failed.
    picture->SetRecord(deal);
}

void NewDealTab::Delete() {
    // A fresh form uses the number shown in the deal number box.
    const qint64 deal = DealShown();
    try {
        // The check and the delete share one try block. A refusal from the check returns before
        // the question is asked.
        if (const auto refusal = CheckDealDeletable(ctx_.db, ctx_.session, deal, editing_)) {
            Messages::Refuse(this, *refusal);
            return;
        }
        const Refusal question = DealDeleteQuestion();
        if (!Messages::Ask(this, question.title, question.text)) return;
        DeleteDeal(ctx_.db, ctx_.session, deal, editing_);
    } catch (const DealRefused& refused) {
        Messages::Refuse(this, refused.refusal());
        return;
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Delete"), e.text());
        return;
    }
    StatusNote(this, QStringLiteral("Deal %1 deleted").arg(deal));
    // After a delete every tab is cleared, and the lists are told through dealsChanged.
    ClearAllTabs();
    customer_->search()->setFocus();
    emit dealsChanged();
}

bool NewDealTab::OpenDeal(qint64 deal) {
    // Clearing first resets the state and defaults. A database error while loading returns false
    // and leaves the form cleared.
    Clear();
    std::optional<LoadedDeal> loaded;
    if (!Guard(QStringLiteral("Edit"), [&] { loaded = LoadDeal(ctx_.db, deal); })) return false;
    if (!loaded) {
        Messages::Refuse(this, DealMissing(deal));
        ApplyRights();
        return false;
    }
    const DealInput& in = loaded->input;
    // These are set before any party is chosen, because ChooseCustomer reapplies rights from
    // editing_ and locked_ and passes deal_ on, so the deal's own invoice is offered.
    deal_ = deal;
    editing_ = true;
    locked_ = loaded->locked;
    ApplyRights();
    customer_->dealNumber()->setText(loaded->dealNumberText);
    customer_->agreement()->setText(loaded->agreementPrefix);
    customer_->date()->setDate(in.date);
    customer_->search()->setText(QString::number(in.customer));
    guarantor1_->search()->setText(QString::number(in.guarantor1));
    // The box stays blank when the deal has no second guarantor.
    guarantor2_->search()->setText(in.guarantor2 != 0 ? QString::number(in.guarantor2) : QString());
    // The parties are chosen as the search boxes would choose them, the deal's own invoice offered.
    ChooseCustomer(in.customer);
    ChooseGuarantor(1, in.guarantor1);
    if (in.guarantor2 != 0) ChooseGuarantor(2, in.guarantor2);
    // The stored invoice is shown after ChooseCustomer has shown its own.
    Guard(QStringLiteral("Edit"), [&] { product_->ShowInvoice(in.invoice, in.invoiceText); });
    product_->dealer()->setText(in.dealer);
    product_->product()->setText(in.product);
    product_->price()->setText(in.price);
    product_->details()->setPlainText(in.details);
    product_->status()->setText(loaded->statusText);
    // The plan shows the stored figures and texts as they were saved.
    plan_->ShowStored(in.downPayment, loaded->financedText, in.months, in.formula,
                      loaded->formulaText, in.markup, loaded->totalText, loaded->installmentText);
    customer_->affirmation()->setPlainText(in.customerAffirmation);
    guarantor1_->affirmation()->setPlainText(in.guarantor1Affirmation);
    guarantor2_->affirmation()->setPlainText(in.guarantor2Affirmation);
    // ShowSaved reloads the status and sets the picture's folder and record for this deal.
    ShowSaved(deal);
    // Rights are applied again because ChooseCustomer reapplied them part way through loading.
    ApplyRights();
    customer_->search()->setFocus();
    return true;
}

void NewDealTab::Print() {
    AgreementInput in;
    // A fresh form prints under the number shown in the deal number box.
    in.deal = DealShown();
    in.customerAffirmation = customer_->affirmation()->toPlainText();
    in.guarantor1Affirmation = guarantor1_->affirmation()->toPlainText();
    in.guarantor2Affirmation = guarantor2_->affirmation()->toPlainText();
    try {
        const std::optional<Agreement> agreement = rptDeal(ctx_.db, ctx_.session, ctx_.dataDir, in);
        // When no agreement is produced for that number, the user is told there is no deal to
        // print.
        if (!agreement) {
            Messages::Refuse(this, NoDealToPrint());
            return;
        }
        ShowReport(this, agreement->report);
    } catch (const DbError& e) {
        // A database error becomes a print-failure refusal that carries the error text.
        Messages::Refuse(this, AgreementPrintFailed(e.text()));
    }
}

}  // namespace vantora
