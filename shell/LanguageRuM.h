#pragma once
class frmForma;

// Writes the Russian texts into the main window and the shared texts, in a fixed order.
void LanguageRu(frmForma& form);
