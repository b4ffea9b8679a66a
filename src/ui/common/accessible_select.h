#pragma once

/**
 * Lets drop-downs tell a screen reader whether their list is open.
 *
 * Qt 6.4's Qt Quick reports a combo box without the expandable, expanded and collapsed states,
 * and its `Accessible` attached type cannot set them. Once installed, every combo box gets an
 * accessible interface of its own: the role, name, description and press action its QML gives
 * it, plus those states, and a state change each time its list opens or closes.
 */
void installAccessibleSelect();
