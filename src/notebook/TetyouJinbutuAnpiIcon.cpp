/*
 * Shows a person's safety status as a text and a colour. Awake finds the text child that
 * SetAnpiIcon writes to without a null check, so a badge can be set only after its Awake.
 */
#include "notebook/TetyouJinbutuAnpiIcon.h"

#include "definitions/WordStrings.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void TetyouJinbutuAnpiIcon::Awake() {
    m_TextObj = GetObject().RequireChildComponent<Text>("Text");
}

Color TetyouJinbutuAnpiIcon::GetAnpiColor(ANPI_KIND kind) {
    switch (kind) {
        case ANPI_KIND::HUMEI:
            return {0.5188364f, 0.495283f, 1, 1};
        case ANPI_KIND::SEIZON:
            return {0.4236383f, 0.754717f, 0.4386873f, 1};
        case ANPI_KIND::SIBOU:
            return {0.8490566f, 0.4605732f, 0.4836262f, 1};
        default:
            return {0, 0, 0, 0};
    }
}

void TetyouJinbutuAnpiIcon::SetAnpiIcon(ANPI_KIND kind) {
    m_TextObj->SetText(WordStrings::GetAnpiIconText(kind));
    // Unlike the text, the Image is optional: without one only the words change.
    if (Image* img = GetObject().GetComponent<Image>()) img->m_color = GetAnpiColor(kind);
}
