// The ES module of corvel for Node: the CommonJS module's exports as named
// ones (browsers get browser.mjs instead).
import corvel from './index.js';

export default corvel;
export const {load, hasSimd128, STATUS_NAMES, CorvelError} = corvel;
