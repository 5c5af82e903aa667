#pragma once

// Texts enter the program in its code page, Windows-1252, at the controls they are typed into:
// every line edit (those of the combo boxes and the grids' cell editors included) and every
// plain or rich text edit of the application takes a character the code page lacks as "?" the
// moment it arrives, whichever way it came: typed (a character outside the basic plane, as an
// emoji, is one "?"), committed by an input method, pasted by key, context menu or middle
// button, dropped, set by code, brought back by undo or redo. What a control shows is what the
// program reads from it. Read-only controls keep what the program shows in them, and Qt's file
// dialog is left alone (its texts are names of the file system).
//
// The typed keys and the input method's texts are converted before the control sees them, so
// that its undo steps hold only converted text. A line edit gets a validator in front of its
// own; a paste (key, context menu, middle button) or a drop that the conversion changes (in
// the code page, or by the edit's own rules, as the number editor's decimal separator) goes
// in converted, as one undo step of its own, so that undo gives back the text before it; a
// text set by code is converted by the validator. A text edit converts each change of its
// document within the same undo step.
//
// Once per application object: both programs' TAnwendung and the first TForm set it up; the
// controls, also those made later, get it as Qt polishes them. Later calls change nothing.
void EingabefilterEinrichten();
