#pragma once
class frmForma;

// Writes the English texts into the main window and the shared texts, in a fixed order.
void LanguageEn(frmForma& form);
